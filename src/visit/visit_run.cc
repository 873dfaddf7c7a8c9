#include "visit/visit_run.h"

#include "door/door.h"
#include "visit/visit.h"

// Placeholder until the visit lands: straight back to the BBS.
namespace fm {

void RunVisit(Visit& v) { ReturnToBBS(v.door, "Y"); }

}  // namespace fm
