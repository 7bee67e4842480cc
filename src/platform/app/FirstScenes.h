#pragma once

/// Where the scenes lie, and which there are.
void ReadSceneTable();

/// Loads "GLOBAL" with the common texts and then the start scene, each with its objects.
/// What is missing or damaged is reported and left out.
void LoadStartScenes();

/// Both of the above.
void LoadFirstScenes();
