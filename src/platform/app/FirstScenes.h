#pragma once

/// Reads the scene table, and loads "GLOBAL" with the common texts and then the start scene, each with its objects.
/// What is missing or damaged is reported and left out.
void LoadFirstScenes();
