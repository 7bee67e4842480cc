#pragma once

/// Ends the session with one line that names what is missing, and status 1, unless the disc holds the scene table
/// and the Global script: without them it cannot start. Call once the disc is mounted.
void RefuseDiscWithoutScenes();

/// Where the scenes lie, and which there are. False when the table cannot be read.
bool ReadSceneTable();

/// The same as RefuseDiscWithoutScenes, for the table that ReadSceneTable read and the start scene that it names: the
/// scene must be in the table and have its scene file and its script.
void RefuseDiscWithoutStartScene(bool tableRead);

/// Loads "GLOBAL" with the common texts and then the start scene, each with its objects.
/// What is missing or damaged is reported and left out.
void LoadStartScenes();

/// ReadSceneTable and LoadStartScenes.
void LoadFirstScenes();
