// The visit from the program's entry to its end: start-up, the main cycle of menu and plays,
// and the single quit path back to the BBS.
#ifndef FIELDMARK_VISIT_VISIT_RUN_H_
#define FIELDMARK_VISIT_VISIT_RUN_H_

namespace fm {

struct Visit;

// Start-up after DoorStartup, then the main cycle; ends only by throwing DoorExit.
[[noreturn]] void RunVisit(Visit& v);
[[noreturn]] void MainCycle(Visit& v);
// Finds the caller's record or, for a new caller, shows the new-player panel and reads the
// team name. Returns false when a new caller gave an empty team name (the visit then ends
// through the quit path, with no record written).
bool LoadPlayer(Visit& v);
// What the caller chose at the menu: a play it granted, a listing shown (the menu is drawn
// again), or Q (saved as the quit path needs).
enum class MenuChoice { kPlay, kListing, kQuit };
MenuChoice MainMenu(Visit& v);
void CheckDailyAllowance(Visit& v);
void ShowSettings(Visit& v);
[[noreturn]] void QuitVisit(Visit& v);

}  // namespace fm

#endif  // FIELDMARK_VISIT_VISIT_RUN_H_
