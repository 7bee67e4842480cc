#pragma once

class GObject;

struct GSpawnOptions {
    bool copyChildren = false;
    bool activate = true;  ///< Otherwise the copy keeps its template's "objActv", as the copies of children always do.
};

/// The object "spawns" of the Spawnable root, under which copies usually go: the first child of its root object.
/// Start-up makes it once, so after a reset of that scope there is none: null.
GObject* GetSpawnsObject();

/// Copies a template into the Spawnable root, as a child of `parent`: its sets, attributes, behaviours and custom
/// data. Each copy's "onLoad" runs when it is complete, children first, so records may move and objects go.
///
/// Null if there is no parent, if a root that is involved is being reset, if the root is or becomes full (what has been
/// copied by then stays), or if a script removes the copy or its template.
GObject* SpawnObject_ForAction(GObject* parent, GObject& original, GSpawnOptions options = {});

/// Queues a spawned object, with all below it, for removal at the end of the frame, and runs "onUnld" now.
/// Objects of other scopes are refused, and so is the Spawnable root's root object.
void KillSpawnedObject(GObject& object);
