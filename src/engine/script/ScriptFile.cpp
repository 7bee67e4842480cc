// The body of a script in a scene file.

#include "engine/core/GSceneRoot.h"
#include "engine/core/loading/GSceneReference.h"
#include "engine/script/GScript.h"
#include "engine/script/GTweakVSL.h"
#include "engine/script/GTweakVSL_Manager.h"
#include "engine/script/SceneFileFields.h"
#include "engine/script/ScriptBlocks.h"

#include <bit>
#include <cstdio>

namespace {

// ReadLink turns this id into a link without a target, and following such a link gives true.
constexpr int32_t kNoLink = -1;

// The least that each kind of record takes in the file, in bytes.
constexpr size_t kControlSize = 12;
// An action with an empty keyword ends right after it, without even a parameter count, so the
// keyword alone sets the least size.
constexpr size_t kActionSize = 4;
// A script parameter ('T') is a bare tag with no value behind it.
constexpr size_t kParamSize = 4;
// Frame, window and link, four bytes each.
constexpr size_t kKeySize = 12;
constexpr size_t kLinkSize = 4;

// Reads one script front to back through a shared reader. A failure is recorded in `m_in` and ends
// the loops, so the methods return no status and LoadFromFile_Bin checks once at the end.
class ScriptReader {
public:
    ScriptReader(ByteReader& in, GScript& script, HeapArray<SControl>& controls, std::vector<GScript**>& scriptRefs)
        : m_in(in), m_script(script), m_root(*script.GetRoot()), m_controls(controls), m_scriptRefs(scriptRefs)
    {}

    void ReadBody()
    {
        m_in.PaddedString();  // the name
        m_in.U32();           // how many of the controls are entries
        // All controls must exist before the first is read: links are stored as indices and may
        // lead forward, and ReadLink turns them into addresses within this array at once. Resizing
        // it later would leave those links dangling.
        Allocate(m_in, m_controls, m_in.Count(kControlSize));
        for (size_t control = 0; control < m_controls.size() && m_in.Ok(); ++control)
            ReadControl();
    }

private:
    void ReadControl()
    {
        const char tag = ReadTag(m_in);
        const bool entry = m_in.U32() != 0;
        switch (tag) {
        case 'B':
            return Read(m_script.CreateActionBlock(entry));
        case 'T':
            return Read(m_script.CreateTimeline(entry));
        case 'N':
            return Read(m_script.CreateNameBlock(entry));
        case 'F':
            return Read(m_script.CreateForEvery(entry));
        case 'S':
            return Read(m_script.CreateSplitter(entry));
        default:
            m_in.Fail("a script has a block of an unknown kind");
        }
    }

    // Takes what a Create call gave, null included, and passes the block on to the overload for
    // its kind.
    template <class Block>
    void Read(Block* block)
    {
        if (m_in.Require(block != nullptr, "a script has more blocks than it says"))
            Read(*block);
    }

    void Read(GActionBlock_VSL& block)
    {
        const int32_t actionCount = m_in.Count(kActionSize);
        // Added to the bits that the block already has, whereas the other kinds that store
        // attributes have theirs replaced.
        block.Attribs() |= m_in.U32();
        block.GetTrueLink() = ReadLink();
        block.GetFalseLink() = ReadLink();
        Allocate(m_in, block.GetActions(), actionCount);
        for (int32_t record = 0; record < actionCount && m_in.Ok(); ++record)
            ReadAction(block);
    }

    void Read(GTimeline_VSL& timeline)
    {
        timeline.SetNumFrames(m_in.I32());
        const int32_t keyCount = m_in.Count(kKeySize);
        timeline.Attribs() = m_in.U32();
        Allocate(m_in, timeline.GetKeys(), keyCount);
        // Braces evaluate their initializers from left to right, so frame, window and link are
        // read in file order. As arguments of an ordinary call their order would be unspecified.
        // Passing false keeps the keys in the order of the file.
        for (int32_t key = 0; key < keyCount && m_in.Ok(); ++key)
            timeline.CreateKey(false, {.frame = m_in.I32(), .window = m_in.I32(), .link = ReadLink()});
    }

    void Read(GNameBlock_VSL& block)
    {
        m_in.PaddedString();  // the label
        block.Attribs() = m_in.U32();
        block.GetLink() = ReadLink();
    }

    void Read(GForEvery_VSL& loop)
    {
        // Replaces the 0x5 of a new block (children, over MY), so a stored 0 leaves no flag set.
        loop.Attribs() = m_in.U32();
        loop.GetLoopLink() = ReadLink();
        loop.GetContinueLink() = ReadLink();
    }

    void Read(GSplitter_VSL& splitter)
    {
        const int32_t linkCount = m_in.Count(kLinkSize);
        Allocate(m_in, splitter.GetLinks(), linkCount);
        for (int32_t link = 0; link < linkCount && m_in.Ok(); ++link)
            *splitter.CreateLink() = ReadLink();
    }

    SControlLink ReadLink()
    {
        const int32_t id = m_in.I32();
        // The cast makes a negative id huge, so one comparison covers both ends. With 3 controls,
        // 0 to 2 are accepted, while 3 and -2 fail the load; -1 has to be caught before the test.
        if (id == kNoLink ||
            !m_in.Require(static_cast<size_t>(id) < m_controls.size(), "a script links to a block it lacks"))
            return {};
        return {&m_controls[id]};
    }

    void ReadAction(GActionBlock_VSL& block)
    {
        const std::string_view keyword = m_in.PaddedString();
        // Nothing more is stored for such a record, and it takes no slot, so the list may end in
        // unused actions.
        if (keyword.empty())
            return;
        // Not null as long as the list was sized to the action count, since each record asks for
        // one slot at most.
        SAction& action = *block.CreateAction();
        for (GActionParam& param : Allocate(m_in, action.params, m_in.Count(kParamSize))) {
            param = ReadParam();
            // This is the address of the pointer inside the parameter, not the script, which is
            // still null here. It is noted so that the pointer can be filled in later, so the
            // parameters must stay where they are until then.
            if (GScript** script = param.Get<GScript*>())
                m_scriptRefs.push_back(script);
        }
        // Looked up after the parameters are read, so that an unknown keyword still leaves the
        // reader at the start of the next record.
        action.command = m_script.GetParent()->GetActionRegistry()->GetCommand(keyword);  // unknown: passed over
    }

    GActionParam ReadParam()
    {
        switch (ReadTag(m_in)) {
        case 'A':
            return GActionParam(ReadAttributeReference());
        case 'B':
            return GActionParam(m_in.I32(), GAttributeType::Bool);
        case 'E':
            return GActionParam(m_in.I32(), GAttributeType::Enum);
        case 'F':
            // The bits of the float are taken as they are, without conversion.
            return GActionParam(m_in.I32(), GAttributeType::Float);
        case 'I':
            return GActionParam(m_in.I32(), GAttributeType::Int);
        case 'C':  // stored with alpha first
            // Moves alpha from the top byte to the bottom one: 0x80112233 becomes 0x11223380.
            return GActionParam(static_cast<int32_t>(std::rotl(m_in.U32(), 8)), GAttributeType::Color);
        case 'O':
            return GActionParam(ReadSelector());
        case 'Q':
            return GActionParam(GSceneReference(m_root, m_in.PaddedString()).Sequence());
        case 'S':
            return GActionParam(ReadText());
        case 'T':
            return GActionParam(static_cast<GScript*>(nullptr));
        default:
            // After an earlier failure the tag means nothing, so no message is printed for it.
            if (m_in.Ok())
                std::printf("Error: Unrecognized attrib type!!\n");
            m_in.Fail("an action has a parameter of an unknown kind");
            return {};
        }
    }

    GAttributeReference ReadAttributeReference()
    {
        GAttributeReference reference{.object = GSceneReference(m_root, m_in.PaddedString()).Object()};
        ReadMemberName(m_in, reference.name);
        return reference;
    }

    GObjectSelector ReadSelector()
    {
        const std::string_view reference = m_in.PaddedString();
        // These two words stay symbolic and are resolved when an action runs. Any other text is
        // looked up in the scene now.
        if (reference == "ME")
            return GObjectSelector::Kind::My;
        if (reference == "OTHER")
            return GObjectSelector::Kind::Other;
        return GSceneReference(m_root, reference).Object();
    }

    char* ReadText()
    {
        char* text = m_root.AllocateString(m_in.PaddedString());
        m_in.Require(text != nullptr, kNoMemoryForFile);
        return text;
    }

    ByteReader& m_in;
    GScript& m_script;
    GSceneRoot& m_root;
    HeapArray<SControl>& m_controls;
    std::vector<GScript**>& m_scriptRefs;
};

}  // namespace

bool GScript::LoadFromFile_Bin(ByteReader& in, std::vector<GScript**>& scriptRefs)
{
    Delete();
    const size_t earlierRefs = scriptRefs.size();
    ScriptReader(in, *this, m_controls, scriptRefs).ReadBody();
    if (!in.Ok()) {
        // The addresses added by this script point into parameters that Delete is about to
        // release, so they go first. Those of scripts read earlier stay: with 5 before and 2
        // added, 5 remain. The script itself ends up empty.
        scriptRefs.resize(earlierRefs);
        Delete();
    }
    return in.Ok();
}
