#pragma once

#include "engine/core/containers/CFixedList.h"
#include "engine/services/save/CDataBuffer.h"

class GObject;

/// Turns the objects' attributes into the contents of a save, and back.
///
/// The data is a header with the active scene's name, a block of objects for each scope, and then the blocks of
/// persistent attributes, one to a scene, which this class keeps from one save or load to the next.
class GSaveData {
public:
    /// Renews the active scene's persistent block. The first scene gets one, but no other scene gets one after it.
    void UpdatePersistentData();

    /// Of one object or, for null, of all.
    CDataBuffer MakeSaveData(const GObject* only) const;

    /// Gives the saved values to the objects that exist now. Unless `keepScene`, it also asks for a change to the
    /// saved scene, which replaces the World's objects again, and takes over the persistent blocks in place of those
    /// held, which it lets go of first, whatever the data.
    ///
    /// Data that is malformed, or names no scene of the table, is reported under `fileName` and changes no object.
    /// Otherwise it stops at the first scope or object that is missing. False if the data seems corrupt.
    bool ParseLoadData(std::span<const uint8_t> data, bool keepScene, std::string_view fileName);

    void ClearPersistentData();

private:
    static constexpr int32_t kMaxBlocks = 32;

    void Keep(CDataBuffer block);

    CFixedList_Static<CDataBuffer, kMaxBlocks> m_blocks;
};
