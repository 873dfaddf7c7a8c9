// The game's full-screen panels. Each draws its art table; the callers write the changing
// fields at the places the panels leave for them (screens/places.h).
#ifndef FIELDMARK_SCREENS_SCREENS_H_
#define FIELDMARK_SCREENS_SCREENS_H_

namespace fm {

struct Door;

void DrawTitleScreen(Door& d);     // 18 rows, on a cleared screen
void DrawMainMenu(Door& d);        // rows 3-21; key slot at row 17, column 51
void DrawGameBoard(Door& d);       // rows 1-21
void DrawNewPlayerPanel(Door& d);  // clears the screen itself; team field row 15, col 29
void DrawGoodbyePanel(Door& d);    // rows 4, 7-17
void DrawNewOwnerPanel(Door& d);   // rows 2-9 and 12-20; name on row 8
void DrawOwnerListFrame(Door& d);  // rows 1-7

}  // namespace fm

#endif  // FIELDMARK_SCREENS_SCREENS_H_
