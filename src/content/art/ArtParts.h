#pragma once
// The groups of sprites that MakeArt paints, one source file each.

namespace content::art {

void AddTileArt();    // the fourteen tiles, the tunnel wall and the cracks
void AddOreArt();     // the loose ore pieces
void AddVehicleArt(); // the drill vehicle and its tools
void AddPropArt();    // dynamite and the treasure chest
void AddSurfaceArt(); // sky, hills, grass and the headframe
void AddHaulageArt(); // the ore wagon, its track and depots, the mine stone and the conveyor
void AddUiArt();      // buttons, panels, bars, the joystick and the slider
void AddIconArt();    // the coloured interface icons
void AddUpgradeArt(); // the upgrade panels' pictures of the shovel and bit tiers
void AddEffectArt();  // particles
void AddRewardArt();  // the level box's rays and arrow, and the reward cards
void AddWheelArt();   // the fortune wheel, its pointer, prizes and the fortune box
void AddAchievementArt(); // the achievements' button, icons and panel pictures
void AddIslandArt();   // the world map's four islands and their cards
void AddLevelMapArt(); // the level map's ground, path and level buttons
void AddGemArt();      // the gem pickups buried in the levels

} // namespace content::art
