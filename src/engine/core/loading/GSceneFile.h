#pragma once

class ByteReader;
class GSceneRoot;

/// Builds what a whole scene script file describes in `root`, which already bears the scene's name. Runs no script.
/// A damaged file fails the reader, and leaves in the root whatever had been built by then.
bool GReadSceneFile(ByteReader& file, GSceneRoot& root);
