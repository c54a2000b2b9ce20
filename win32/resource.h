// Resource identifiers of pokona.scr.
#pragma once

// The name the Windows screen-saver list shows.
#define IDS_DESCRIPTION 1
// The title of the help guide's window.
#define IDS_HELP_TITLE 2

// The sixteen sunfish pictures: seven right-facing colourings, their mask,
// seven left-facing colourings, their mask.
#define IDB_ART_FIRST 101

// The help guide shown when no help file is installed: UTF-8 text.
#define IDR_HELP_TEXT 201

// The program's own copies of its wave sounds, "WAVE" resources: sound n is
// IDR_SOUND_FIRST + n - 1. Played when no file of the sound's name is found.
#define IDR_SOUND_FIRST 301
