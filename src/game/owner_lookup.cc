// FindOwner: the Owner is whoever PLAYERS.DAT flags first; nothing else stores the Owner.
#include "door/record_file.h"
#include "door/text.h"
#include "game/ownership.h"
#include "visit/visit.h"

namespace fm {

namespace {
constexpr int kPlaceFindOwner = 2501;
}

void FindOwner(Visit& v) {
  v.OwnerExists = "N";
  RecordFile f(v.PlayerFile, kPlayerRecordLength, kPlaceFindOwner);
  int64_t count = f.Count();
  for (int64_t n = 1; n <= count; ++n) {
    PlayerRecord r = ParsePlayerRecord(f.Read(n));
    if (Upper(Trim(r.OwnerFlag)) == "Y") {
      v.OwnerExists = "Y";
      v.owner.record = r;
      v.owner.RecordNumber = n;
      return;
    }
  }
}

}  // namespace fm
