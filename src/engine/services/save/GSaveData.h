#pragma once

#include "engine/core/containers/CFixedList.h"
#include "engine/services/save/CDataBuffer.h"

#include <memory>

class GObject;

/// Turns the objects' attributes into the contents of a save, and back.
///
/// The data is a header with the active scene's name, a block of objects for each scope, and then the blocks of
/// persistent attributes, one to a scene, which this class keeps from one save or load to the next. It is written
/// into, and read from, the save-data buffer, which is made when first needed.
class GSaveData {
public:
    /// Null until something has needed it.
    CDataBuffer* GetDataBuffer() const { return m_dataBuffer.get(); }
    void SetDataBuffer(std::unique_ptr<CDataBuffer> buffer) { m_dataBuffer = std::move(buffer); }

    /// Renews the active scene's persistent block. The first scene gets one, but no other scene gets one after it.
    void UpdatePersistentData();

    /// Of one object or, for null, of all, in the save-data buffer.
    const CDataBuffer& MakeSaveData(const GObject* only);

    /// The number of entries that the object has in a persistent block.
    static int32_t GetPersistentAttribCount(GObject& object);

    /// Writes the active scene's persistent block into a buffer that has just been reset.
    static void MakePersistentData(CDataBuffer& out);

    /// Gives the saved values to the objects that exist now. Unless `keepScene`, it also asks for a change to the
    /// saved scene, which replaces the World's objects again, and takes over the persistent blocks in place of those
    /// held, which it lets go of first, whatever the data.
    ///
    /// Data that is malformed, or names no scene of the table, is reported under `fileName` and changes no object.
    /// Otherwise it stops at the first scope or object that is missing. False if the data seems corrupt.
    bool ParseLoadData(std::span<const uint8_t> data, bool keepScene, std::string_view fileName);

    /// Takes the persistent blocks of the save data that ParseLoadData was given in place of those held, and applies
    /// the active scene's. False if that names a scope or object that is missing.
    bool ParsePersistentData();

    void ClearPersistentData();

    /// Lets go of the save-data buffer and of the persistent blocks.
    void Destroy();

private:
    static constexpr int32_t kMaxBlocks = 32;

    CDataBuffer& TakeDataBuffer();
    void Keep(CDataBuffer block);

    std::unique_ptr<CDataBuffer> m_dataBuffer;
    CFixedList_Static<CDataBuffer, kMaxBlocks> m_blocks;
};
