#pragma once

#include "host/home/HomeMenu.h"
#include "host/home/MenuArt.h"

namespace host {

/// Without its pictures the menu is three plain cards, told apart by their colours and a simple sign on each.
void DrawHomeMenu(const HomeMenu& menu, const MenuArt& art, float halfWidth);

}  // namespace host
