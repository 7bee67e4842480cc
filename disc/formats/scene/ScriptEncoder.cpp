/*
 * Turns script graphs and sequences into bytes, checking them against the keyword table and the
 * scene's names on the way. WriteScript and WriteSequence are the entries: both first set the
 * place for error messages and m_me, which the notes on attributes rely on. Scripts then pass from
 * blocks to actions to parameters, sequences from object channels to tracks to keys. Checks and
 * writes alternate, so a refusal, which throws, can leave m_out partly written.
 */
#include "disc/formats/scene/ScriptEncoder.h"

#include "disc/formats/scene/Vocabulary.h"

#include <algorithm>

namespace disc::scene {
namespace {

using Kind = Value::Kind;
using Owner = Attribute::Owner;

bool IsNumber(const Value& value)
{
    return value.kind == Kind::Float || AreAlike(value.kind, Kind::Int);
}

/// What a letter of a signature asks for, or null if the value is that.
const char* Misfit(char slot, const Value& value)
{
    const auto unless = [](bool fits, const char* wanted) { return fits ? nullptr : wanted; };
    const auto ofKind = [&](Kind kind) { return unless(AreAlike(value.kind, kind), Describe(kind)); };
    const auto ownedBy = [&](Owner owner) { return value.kind == Kind::Attribute && value.attribute.owner == owner; };
    // Attributes of kOther are left out; among the letters listed below, 'O' alone takes them.
    const bool isReadable = ownedBy(Owner::Me) || ownedBy(Owner::Named);
    const bool isLiteral = value.kind != Kind::Attribute && value.kind != Kind::Script;

    switch (slot) {
    case 'f':
        return ofKind(Kind::Float);
    case 'i':
        return ofKind(Kind::Int);
    case 's':
        return ofKind(Kind::Text);
    case 'o':
        return ofKind(Kind::Object);
    case 'q':
        return ofKind(Kind::Sequence);
    case 't':
        return ofKind(Kind::Script);
    case 'n':
        return unless(IsNumber(value), "a number");
    case 'a':
        return unless(isReadable, "an attribute named by My or Of");
    // Both letters ask for the same here; NoteMembers tells them apart and notes 'h' as a
    // behaviour.
    case 'h':
    case 'M':
        return unless(ownedBy(Owner::Me), "named by My");
    case 'O':
        return unless(ownedBy(Owner::Other), "named by Other");
    case 'N':
        return unless(ownedBy(Owner::Named), "named by Of");
    case 'v':
        return unless(isLiteral || isReadable, "a literal, or an attribute named by My or Of");
    case 'l':
        return unless(isLiteral, "a literal");
    case 'x':
        return unless(IsNumber(value) || isReadable, "a number, or an attribute named by My or Of");
    default:
        return nullptr;
    }
}

size_t MostLinks(const Block& block)
{
    switch (block.kind) {
    case Block::Kind::Timeline:
        // The links of a timeline sit in its keys, where WriteBlock takes them from.
        return 0;
    case Block::Kind::Name:
        return 1;
    case Block::Kind::Splitter:
        return block.links.size();
    default:
        return 2;
    }
}

/// Inside a loop over kMe's relatives, kMe is no longer the object that runs the script.
bool ChangesMe(const ScriptGraph& graph)
{
    return std::ranges::any_of(graph.blocks, [](const Block& block) {
        return block.kind == Block::Kind::Loop && (block.flags & Block::kLoopOfMe);
    });
}

}  // namespace

void ScriptEncoder::WriteScript(const std::string& name, const ScriptGraph& graph, const std::string& me)
{
    m_index.Enter("script " + Quoted(name));
    // One such loop anywhere clears m_me for the whole script, since the graph is not followed to
    // see which blocks run inside it. With no owner, NoteAttribute and NoteBehavior check the
    // length of a name and record nothing.
    m_me = ChangesMe(graph) ? std::string() : me;

    m_out.PaddedString(name);
    m_out.U32(std::ranges::count(graph.blocks, true, &Block::entry));
    m_out.U32(graph.blocks.size());
    // Links are positions in graph.blocks, so the blocks must be written in that order.
    for (const Block& block : graph.blocks)
        WriteBlock(block, graph.blocks.size());
}

void ScriptEncoder::WriteBlock(const Block& block, size_t blockCount)
{
    if (block.links.size() > MostLinks(block))
        m_index.Refuse("a block has more links than its kind has exits");
    const auto writeLinks = [&] {
        // Missing links are filled up, so that both exits of an Actions block are present: one
        // whose single link is 3 writes 3 and then kNoLink.
        for (size_t i = 0; i < MostLinks(block); ++i)
            WriteLink(i < block.links.size() ? block.links[i] : Block::kNoLink, blockCount);
    };

    WriteTag(m_out, block.kind);
    m_out.U32(block.entry);
    switch (block.kind) {
    case Block::Kind::Actions:
        m_out.U32(block.actions.size());
        m_out.U32(block.flags);
        writeLinks();
        for (const Action& action : block.actions)
            WriteAction(action);
        break;
    case Block::Kind::Timeline:
        m_out.U32(block.frames);
        m_out.U32(block.keys.size());
        m_out.U32(block.flags);
        for (const Block::Key& key : block.keys) {
            m_out.U32(key.frame);
            m_out.U32(key.window);
            WriteLink(key.link, blockCount);
        }
        break;
    case Block::Kind::Name:
        m_out.PaddedString("label");  // the engine does not keep it
        // From here on a Name is laid out like a Loop, but MostLinks gives it one link instead of
        // two.
        [[fallthrough]];
    case Block::Kind::Loop:
        m_out.U32(block.flags);
        writeLinks();
        break;
    case Block::Kind::Splitter:
        m_out.U32(block.links.size());
        writeLinks();
        break;
    }
}

void ScriptEncoder::WriteLink(int32_t link, size_t blockCount)
{
    // With 5 blocks, 4 passes and 5 is refused; kNoLink itself is the lower bound.
    if (link < Block::kNoLink || link >= static_cast<int32_t>(blockCount))
        m_index.Refuse("there is no block " + std::to_string(link) + " to link to");
    m_out.U32(link);
}

void ScriptEncoder::WriteAction(const Action& action)
{
    m_out.PaddedString(action.keyword);
    // An empty keyword ends the record here: no count and no parameters follow.
    if (action.keyword.empty())
        return;
    // An unchecked action skips the signature and the notes, but WriteParameter still resolves its
    // names and can refuse them.
    if (action.checked)
        Check(action);
    m_out.U32(action.parameters.size());
    for (const Value& parameter : action.parameters)
        WriteParameter(parameter);
}

void ScriptEncoder::WriteParameter(const Value& parameter)
{
    // Indexed by the bits of an Object value that has no text, so the order has to match the
    // numbers held there.
    constexpr const char* kRoles[] = {"", "ME", "OTHER"};

    WriteTag(m_out, parameter.kind);
    switch (parameter.kind) {
    case Kind::Attribute:
        m_index.CheckMemberName(parameter.attribute.name);
        m_out.PaddedString(m_index.Reference(Kind::Object, parameter.attribute.object));
        m_out.PaddedString(parameter.attribute.name);
        break;
    case Kind::Object:
        m_out.PaddedString(parameter.text.empty() ? kRoles[parameter.bits]
                                                  : m_index.Reference(Kind::Object, parameter.text));
        break;
    case Kind::Sequence:
        m_out.PaddedString(m_index.Reference(Kind::Sequence, parameter.text));
        break;
    case Kind::Script:
        // Here the output gets the tag alone; the reference joins the list in the order of
        // writing.
        m_scriptReferences.push_back(m_index.Reference(Kind::Script, parameter.text));
        break;
    case Kind::Text:
        m_out.PaddedString(parameter.text);
        break;
    default:
        m_out.U32(parameter.bits);
    }
}

void ScriptEncoder::Check(const Action& action)
{
    const Keyword* keyword = FindKeyword(action.keyword);
    if (!keyword)
        m_index.Refuse("there is no keyword " + Quoted(action.keyword));

    std::string slots(keyword->signature);
    // The bar divides required from optional slots and must be found before it is erased. A
    // signature "av|x" gives 2 here and then the slots "avx", so 2 or 3 parameters fit. Without a
    // bar, npos is cut to the full length and none is optional.
    const size_t fewest = std::min(slots.find('|'), slots.size());
    std::erase(slots, '|');
    const size_t given = action.parameters.size();
    if (given < fewest || given > slots.size())
        m_index.Refuse(action.keyword + " takes " + (fewest < slots.size() ? std::to_string(fewest) + " to " : "") +
                       std::to_string(slots.size()) + " parameters, not " + std::to_string(given));

    for (size_t i = 0; i < given; ++i)
        if (const char* wanted = Misfit(slots[i], action.parameters[i]))
            m_index.Refuse("parameter " + std::to_string(i + 1) + " of " + action.keyword + " must be " + wanted);
    NoteMembers(action, slots);
}

void ScriptEncoder::NoteMembers(const Action& action, std::string_view slots)
{
    const std::vector<Value>& parameters = action.parameters;
    // An attribute in the first place is taken for the value in the first 'v' or 'l' slot: with
    // the slots "Mv" and the parameters My("x") and 2.0f, x is noted as a float. Other attributes
    // stand for themselves, and the kind Attribute commits them to nothing.
    const size_t valueSlot = slots.find_first_of("vl");
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].kind != Kind::Attribute)
            continue;
        const Attribute& member = parameters[i].attribute;
        const Value& takenFor = parameters[i == 0 && valueSlot != slots.npos ? valueSlot : i];
        if (slots[i] == 'h')
            m_index.NoteBehavior(OwnerOf(member), member.name);
        else
            m_index.NoteAttribute(OwnerOf(member), member.name, takenFor);
    }
}

std::string ScriptEncoder::OwnerOf(const Attribute& attribute) const
{
    return attribute.owner == Owner::Me ? m_me : m_index.Reference(Kind::Object, attribute.object);
}

void ScriptEncoder::WriteSequence(const std::string& name, const std::vector<Track>& tracks, int32_t frames)
{
    m_index.Enter("sequence " + Quoted(name));
    // Without this, tracks on kMe would be noted for the object of the script written before.
    m_me.clear();

    // Neighbouring tracks of one object that start together share an object channel.
    std::vector<std::vector<const Track*>> channels;
    const Track* last = nullptr;
    for (const Track& track : tracks) {
        if (track.target.owner == Owner::Other)
            m_index.Refuse("a sequence has no kOther");
        // Just the track before is compared: targets A, A, B, A with one start frame make three
        // channels, the last A opening a new one.
        if (!last || last->target.object != track.target.object || last->startFrame != track.startFrame)
            channels.emplace_back();
        channels.back().push_back(last = &track);
    }

    m_out.PaddedString(name);
    m_out.U32(channels.size());
    m_out.U32(frames);
    for (const std::vector<const Track*>& channel : channels) {
        const Track& first = *channel.front();
        m_out.PaddedString(first.target.owner == Owner::Me ? "ME" : OwnerOf(first.target));
        m_out.U32(channel.size());
        m_out.U32(first.startFrame);
        // A channel gets the length of the whole sequence, whatever its last key is.
        m_out.U32(frames);
        for (const Track* track : channel)
            WriteTrack(*track);
    }
}

void ScriptEncoder::WriteTrack(const Track& track)
{
    const std::string& name = track.target.name;
    const auto refuse = [&](const char* reason) { m_index.Refuse("the keys of " + Quoted(name) + reason); };
    // The first key tells the kind; a track without keys passes its own target, which settles
    // nothing.
    m_index.NoteAttribute(OwnerOf(track.target), name, track.keys.empty() ? track.target : track.keys[0].value,
                          Lookup::BeforeSharing);
    // Two keys on the same frame pass, as 10, 10 is sorted; 10, 9 is not.
    if (!std::ranges::is_sorted(track.keys, {}, &Keyframe::frame))
        refuse(" are out of order");

    m_out.PaddedString(name);
    m_out.U32(track.keys.size());
    m_out.U32(static_cast<uint32_t>(track.blend));
    for (const Keyframe& key : track.keys) {
        if (!IsNumber(key.value))
            refuse(" must be floats, integers, bools or enumerators");
        // Being alike is not enough here, so integers and bools cannot be mixed in one track.
        if (key.value.kind != track.keys[0].value.kind)
            refuse(" are of different kinds");
        m_out.U32(key.frame);
        WriteTag(m_out, key.value.kind);
        m_out.U32(key.value.bits);
        m_out.U32(key.hold);
    }
}

}  // namespace disc::scene
