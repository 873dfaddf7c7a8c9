// FindOwner: the Owner is whoever PLAYERS.DAT flags first; nothing else stores the Owner.
#include "base/record_file.h"
#include "base/text.h"
#include "store/ownership.h"
#include "store/visit_state.h"

namespace fm {

namespace {
constexpr int kPlaceFindOwner = 2501;
}

void FindOwner(Visit& v) {
  v.OwnerExists = false;
  RecordFile f(v.PlayerFile, kPlayerRecordLength, kPlaceFindOwner);
  f.Scan([&](int64_t n, std::string_view record) {
    if (!FlagsOwner(PlayerFieldsOf(record).OwnerFlag)) return true;
    v.OwnerExists = true;
    v.owner.record = ParsePlayerRecord(record);
    v.owner.RecordNumber = n;
    return false;
  });
}

}  // namespace fm
