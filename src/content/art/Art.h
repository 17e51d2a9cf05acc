#pragma once
// The game's pictures, painted in code at start-up: tiles, ore pieces, the drill vehicle and its tools,
// the surface, the interface and the particles, all added to engine::SpriteLibrary under the names the
// prefabs, scenes and menus use.

namespace content {

// Paints every sprite and adds it to the library. A second call returns at once while the sprites it
// made are still there (after SpriteLibrary::Clear it paints them again).
void MakeArt();

} // namespace content
