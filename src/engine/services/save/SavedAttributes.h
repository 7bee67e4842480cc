#pragma once

// Attributes as save data and the debug console's messages hold them: each a name and a tagged value.

#include "engine/services/save/CDataBuffer.h"

#include <vector>

class ByteReader;
class GObject;
class GSceneRoot;

/// Which of an object's attributes to write. Sequences, and references to no object or a nameless one, never are.
enum class AttributeChoice {
    Saved,       ///< All but those flagged kAttributeNotSaved.
    Persistent,  ///< Those flagged kAttributePersistent.
};

int32_t CountAttributes(GObject& object, AttributeChoice choice);
void WriteAttributes(CDataBuffer& out, GObject& object, AttributeChoice choice);

/// An attribute that has been read. The texts lie in the bytes that it was read from.
struct SavedAttribute {
    std::string_view name;
    DataTag tag;
    uint32_t bits;          ///< Of a number or a colour.
    std::string_view text;  ///< A string, or the name of an object
    std::string_view root;  ///< and that of its root.
};
using SavedAttributes = std::vector<SavedAttribute>;

/// Reads a raw count and that many attributes. Anything malformed fails the reader.
SavedAttributes ReadAttributes(ByteReader& in);
/// Reads that many attributes, without a count.
SavedAttributes ReadAttributes(ByteReader& in, int32_t count);

/// The tag is not looked at.
std::string_view ReadTaggedString(ByteReader& in);

/// Skips attributes that the object lacks, and references to objects that do not exist.
void ApplyAttributes(const SavedAttributes& attributes, GObject& object);

/// The scope root of exactly that name, or null.
GSceneRoot* FindRoot(std::string_view name);
