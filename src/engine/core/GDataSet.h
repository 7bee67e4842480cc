#pragma once

#include "engine/core/GSetType.h"
#include "engine/core/SEngineTime.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

class ByteReader;
class GFrustum;
class GObject;
class IRenderingList;
struct Matrix4;
struct GDataSet;

/// A question about a set's named parts, such as the bones of a skeleton.
struct GSubObjectRequest {
    enum class Mode {
        LookUp,  ///< Find `name` and store its `index`.
        Query,   ///< Store the matrix of `index`, in the owner's model space, in `*pose`.
    };

    static GSubObjectRequest LookUp(std::string_view name) { return {.mode = Mode::LookUp, .name = name}; }
    static GSubObjectRequest Query(int32_t index, Matrix4& pose)
    {
        return {.mode = Mode::Query, .index = index, .pose = &pose};
    }

    Mode mode;
    std::string_view name;
    int32_t index = 0;
    Matrix4* pose = nullptr;
};

/// What to do with the data that a set keeps outside its attributes. Exactly one member is set.
struct GCustomTag {
    ByteReader* readFrom = nullptr;  ///< Read the set's block of a scene file. A bad block fails the reader.
    std::FILE* printTo = nullptr;    ///< Print the block as text.
    GObject* copyTo = nullptr;       ///< Copy it into this newly spawned object's set of the same type.
};

/// What the engine calls on the sets of one type. Every type has Register; the others may be null.
struct GDataSetCallbacks {
    /// Adds the attributes and behaviours. The record holds its default member initialisers and its owner.
    void (*Register)(GObject& object, GDataSet& set) = nullptr;

    /// Once a frame for each object that holds or shares the set.
    void (*Update)(GObject& object, GDataSet& set, float dt, SEngineTime time, bool flag) = nullptr;

    /// Whether the set was drawn. `roomPass` is set when a visible room, and not the object walk, is asking.
    bool (*Render)(GObject& object, GDataSet& set, IRenderingList& list, const GFrustum& frustum, int32_t pass,
                   bool roomPass) = nullptr;

    int32_t (*GetPriority)() = nullptr;

    /// Just before the record's destructor.
    void (*Destroy)(GObject& object, GDataSet& set) = nullptr;

    /// False when there is no such part.
    bool (*FetchSubObject)(GObject& object, GDataSet& set, GSubObjectRequest& request) = nullptr;

    void (*HandleCustomTag)(GObject& object, GDataSet& set, const GCustomTag& tag) = nullptr;
};

/// The base of every data-set record. Records move as plain bytes, so none may hold a pointer into itself.
struct GRecord {
    GObject* owner = nullptr;
};

/// The bit of GDataSet::flags that a type raises at the end of its registration. The 2D transform does.
inline constexpr uint32_t kDataSetRegistered = 0x1;

/// One typed component of an object: a record of its own in the type's pool, or a share in another object's.
struct GDataSet {
    bool IsReference() const { return shared != nullptr; }

    /// The set that has the record.
    GDataSet& Resolve() { return shared ? *shared : *this; }

    GSetType type = GSetType::None;
    uint32_t flags = 0;          ///< kDataSetRegistered or not. A reference is told by `shared`.
    int32_t referenceCount = 0;  ///< How many sets share this one.
    void* data = nullptr;        ///< The record, kept current by the pool. Null in a reference.
    GDataSet* shared = nullptr;  ///< What a reference stands for; never itself a reference.
    GObject* owner = nullptr;    ///< The object whose list holds this set.
    const GDataSetCallbacks* callbacks = nullptr;
    const char* setName = nullptr;
    bool drawn = false;  ///< For the room renderer, which draws a set once however many rooms it lies in.
};
