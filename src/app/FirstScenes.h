#pragma once

/// Ends the session with one line that names what is missing, and status 1, unless the disc holds the scene table
/// and the Global script: without them it cannot start. Call once the disc is mounted.
void RefuseDiscWithoutScenes();

/// Where the scenes lie, and which there are. False when the table cannot be read. What is wrong with a damaged table
/// goes to `damage` if it is given, and is otherwise reported.
bool ReadSceneTable(const char** damage);

/// ReadSceneTable, or else the end of the session as in RefuseDiscWithoutScenes, with one line that says what is wrong
/// with the table.
void ReadSceneTableOrRefuseDisc();

/// The same as RefuseDiscWithoutScenes, for the start scene that the table names: the scene must be in the table and
/// have its scene file and its script.
void RefuseDiscWithoutStartScene();

/// Loads "GLOBAL" with the common texts and then the start scene, each with its objects.
/// What is missing or damaged is reported and left out.
void LoadStartScenes();

/// ReadSceneTable and LoadStartScenes.
void LoadFirstScenes();
