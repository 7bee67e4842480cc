#include "disc/formats/scene/ScriptGraph.h"

#include <algorithm>
#include <stdexcept>

namespace disc::scene {
namespace {

using Kind = Statement::Kind;

/// Builds from the leaves up, so a block's links are known when it is added. Each method returns a link to its code.
class Lowering {
public:
    ScriptGraph Run(const Code& code)
    {
        for (const Statement& statement : code)
            if (const int32_t entry = Lower(statement); entry != Block::kNoLink)
                m_graph.blocks[entry].entry = true;
        return std::move(m_graph);
    }

private:
    int32_t Emit(Block block)
    {
        m_graph.blocks.push_back(std::move(block));
        return static_cast<int32_t>(m_graph.blocks.size()) - 1;
    }

    int32_t Lower(const Statement& statement)
    {
        const Code& body = statement.body;
        switch (statement.kind) {
        case Kind::List:
            return Lower(body);
        case Kind::If: {
            const int32_t then = Lower(body[1]);
            return Branch(body[0], then, body.size() > 2 ? Lower(body[2]) : Block::kNoLink);
        }
        case Kind::Once:
            return Emit({.flags = Block::kDisarmWhenTrue, .links = {Lower(body)}});
        case Kind::Loop:
            return Emit({.kind = Block::Kind::Loop, .flags = statement.flags, .links = {Lower(body)}});
        case Kind::Timeline:
            return LowerTimeline(statement);
        case Kind::Cue:
            throw std::invalid_argument("At and During belong in a Timeline");
        default:
            return Branch(statement, Block::kNoLink, Block::kNoLink);
        }
    }

    // A splitter, because an action block would stop at the first command that answers false, and a chain of blocks
    // would take as much of the engine's stack as the list is long.
    int32_t Lower(const Code& code)
    {
        if (code.size() <= 1)
            return code.empty() ? Block::kNoLink : Lower(code.front());
        Block splitter{.kind = Block::Kind::Splitter};
        for (const Statement& statement : code)
            splitter.links.push_back(Lower(statement));
        return Emit(std::move(splitter));
    }

    int32_t LowerTimeline(const Statement& timeline)
    {
        Block block{.kind = Block::Kind::Timeline, .flags = timeline.flags, .frames = timeline.lastFrame};
        for (const Statement& cue : timeline.body)
            block.keys.push_back({cue.firstFrame, cue.lastFrame - cue.firstFrame + 1, Lower(cue.body)});
        return Emit(std::move(block));
    }

    int32_t Branch(const Statement& condition, int32_t ifTrue, int32_t ifFalse)
    {
        switch (condition.kind) {
        case Kind::Action:
            return Emit({.actions = {condition.action}, .links = {ifTrue, ifFalse}});
        case Kind::All:
        case Kind::Any:
            return BranchOnSeveral(condition, ifTrue, ifFalse);
        case Kind::Not: {
            // An exit that leads nowhere answers with its own sense, so the swapped exits have to lead somewhere.
            const int32_t yes = ifTrue != Block::kNoLink ? ifTrue : Emit({});
            const int32_t no = ifFalse != Block::kNoLink ? ifFalse : Emit({.flags = Block::kAnyAction});
            return Branch(condition.body.front(), no, yes);
        }
        default:
            throw std::invalid_argument("a condition is an action, a comparison, All, Any or Not");
        }
    }

    int32_t BranchOnSeveral(const Statement& condition, int32_t ifTrue, int32_t ifFalse)
    {
        const bool any = condition.kind == Kind::Any;
        const Code& terms = condition.body;
        if (std::ranges::all_of(terms, [](const Statement& term) { return term.kind == Kind::Action; })) {
            Block block{.flags = any ? Block::kAnyAction : 0, .links = {ifTrue, ifFalse}};
            for (const Statement& term : terms)
                block.actions.push_back(term.action);
            return Emit(std::move(block));
        }

        int32_t undecided = any ? ifFalse : ifTrue;
        for (auto term = terms.rbegin(); term != terms.rend(); ++term)
            undecided = any ? Branch(*term, ifTrue, undecided) : Branch(*term, undecided, ifFalse);
        return undecided;
    }

    ScriptGraph m_graph;
};

}  // namespace

ScriptGraph Lower(const Code& code)
{
    return Lowering().Run(code);
}

}  // namespace disc::scene
