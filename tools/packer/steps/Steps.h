#pragma once

#include "packer/model/Build.h"

// The steps of one run, in the order in which the driver calls them: each may use the names that the ones
// before it defined. Every step refuses bad content with a `ContentError`.
namespace packer {

/// Effects and tunes: defines "sound.NAME" and writes the Ogg files.
void compileAudio(Build& build);
/// Puppets and effects: adds the templates, their ".cedS" files and the hero's look rows.
void compileFigures(Build& build);
/// SVG art, UI layouts, loose pictures and particle lists.
void compileArt(Build& build);
/// The text table: defines "text.NAME".
void compileTexts(Build& build);
/// The twelve data sets.
void compileTables(Build& build);
/// Maps and their event scripts: defines "map.NAME".
void compileMaps(Build& build);
/// Packs the pictures and writes the resource packs.
void writePacks(Build& build);
/// Cuts the font down to the characters of the content and of the game's string literals.
void compileFont(Build& build);

}  // namespace packer
