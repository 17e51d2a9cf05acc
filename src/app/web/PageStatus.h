#pragma once
// What the page around the browser build may ask the running game, as one line of JSON each: the
// browser test reads the game's state and finds its buttons with these, then plays through real touches.
// Built into every build (the tests call them natively); the browser build exports the C functions.

#include <string>
#include <string_view>

namespace app::web {

// {"mine":true,"level":0,"dug":12,"dugSaved":8,"balance":340,"pausePanel":false,"view":"mine",
// "carrierX":15.000,"carrierZ":6.000}: whether a mine level is on, which, the cells dug out of it so far and
// as many as the store holds (the field saves them every few seconds), the money, whether the pause panel
// shows, which view is on the screen ("city" while the city's camera shows, else "mine") and where the
// city's carrier stands on the ground (null while there is no city). Outside the mine level, dug and
// dugSaved are -1.
std::string StatusJson();

// Where the named interface element's middle is on the canvas, as fractions from the top-left corner:
// {"x":0.92,"y":0.05}; {} when nothing of that name is on view.
std::string WhereJson(std::string_view name);

} // namespace app::web

extern "C" {
// The same for the page's script; the text lives until the next call.
const char* drillville_status();
const char* drillville_where(const char* name);
}
