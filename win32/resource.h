// Resource identifiers of pokona.scr.
#pragma once

// The name the Windows screen-saver list shows.
#define IDS_DESCRIPTION 1
// The title of the help guide's window.
#define IDS_HELP_TITLE 2

// The program's icon: the first icon group, so the one that Explorer, the
// screen saver list and the taskbar show.
#define IDI_SAVER 1

// The sixteen sunfish pictures (IDB_ART_FIRST and their order): the art's
// own layout.
#include "saver/art_layout.h"

// The help guide shown when no help file is installed: UTF-8 text.
#define IDR_HELP_TEXT 201

// The program's own copies of its wave sounds, "WAVE" resources: sound n is
// IDR_SOUND_FIRST + n - 1. Played when no file of the sound's name is found.
#define IDR_SOUND_FIRST 301
