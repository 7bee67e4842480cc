#pragma once

// All the menus are pages of one scene, so that their music plays on from one to the next.

#include "disc/sample/game/Global.h"
#include "disc/sample/game/Pictures.h"
#include "disc/sample/game/Words.h"
#include "disc/sample/game/kit/Page.h"
#include "disc/sample/game/kit/Shapes.h"

namespace disc::game {

void DescribeMenus(Screen& screen);

// Each of these adds its pages to the book, which holds nothing else.
void AddTitle(const Widget& book);
void AddProfiles(const Widget& book);
void AddNameEntry(const Widget& book);
void AddMainMenu(const Widget& book);
void AddSongChoice(const Widget& book);
void AddResults(const Widget& book);
void AddHighScores(const Widget& book);
void AddOptions(const Widget& book);
void AddSaving(const Widget& book);

// What the pages share

Page AddPage(const Widget& book, Menu id);

/// A page that asks before it does something. No is selected.
Page AddQuestion(const Widget& book, Menu id, const Phrase& question, Code yes, Menu back);

/// Turns to a page, with the sound of a choice.
Statement Accept(Menu next);

/// Turns to a page by way of an offer to save, if there is anything new.
Statement SaveAndTurnTo(Menu next);

/// The hints of a page whose items are chosen with these arrows.
std::vector<Hint> MenuHints(const std::string& arrows = "^v");

/// The playing profile's best score and rating at a difficulty. Gives the statement that looks them up for a song.
std::function<Statement(const Value& song)> AddPersonalBest(const Widget& parent, catalogue::Difficulty difficulty,
                                                            Point scoreAt, Point starsAt);

/// The cover and the title of the chosen song.
void AddChosenSong(Page& page, Point at);

inline constexpr int kProfiles = 3;
Attribute NameOfProfile(int profile);
Attribute IsInUse(int profile);

}  // namespace disc::game
