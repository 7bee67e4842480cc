#pragma once

#include "disc/formats/ByteWriter.h"
#include "disc/formats/scene/SceneIndex.h"

#include <set>

namespace disc::scene {

/// Checks a scene and lays out its file. The constructor does all of the work.
class SceneEncoder {
public:
    explicit SceneEncoder(const Scene& scene);

    std::vector<uint8_t> Bytes() const { return m_out.Data(); }
    std::vector<Use> Uses() const { return m_index.Uses(); }

private:
    /// An object that defines scripts or sequences, and the position of their asset zone among the scene's children.
    struct Holder {
        const Object* object;
        size_t zone;
    };

    static Scene WithDefaultZone(Scene scene);
    static std::vector<Holder> FindHolders(const Scene& scene);
    static void FindHolders(const Object& object, size_t zone, std::vector<Holder>& holders);

    void Order(const Object& object);
    [[noreturn]] void RefuseCircularOrder(const Object& object) const;
    std::string Enter(const Object& object);
    void CheckSets(const Object& object) const;
    void WriteObject(const Object& object);
    void WriteAttribute(const Property& attribute, bool create);
    size_t WriteSequences(const std::vector<Holder>& holders);
    size_t WriteScripts(const std::vector<Holder>& holders);
    bool WriteDefinition(const Object& object);
    void WriteSharedSet(const Object::SharedSet& set);
    void WriteReference(const Value& value);

    const Scene m_scene;
    SceneIndex m_index;
    ByteWriter m_out;
    std::vector<const Object*> m_order;
    std::set<const Object*> m_ordered;
    std::vector<const Object*> m_waiting;  ///< While ordering: the record of each has to follow that of the next.
};

}  // namespace disc::scene
