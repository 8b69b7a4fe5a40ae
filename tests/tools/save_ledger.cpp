// Prints the heart ledger and the integrity check of the save data in a
// writable folder, read-only, for scripts/unattended-play.sh.
#include <cstdio>
#include <string>

#include "tests/host/SaveLedger.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WRITABLE_FOLDER\n", argv[0]);
        return 2;
    }
    const hosttest::Ledger ledger = hosttest::readLedger(argv[1]);
    std::string bought;
    for (const std::string& key : ledger.bought) bought += (bought.empty() ? "" : " ") + key;
    std::printf("hearts %d\nowed %d\nspent %d\ntotal %d\nbought %s\npurchase-note %s\nintegrity %s\n", ledger.hearts,
                ledger.owed, ledger.spent, ledger.total(), bought.empty() ? "-" : bought.c_str(),
                ledger.purchaseNote ? "yes" : "no", ledger.integrity.c_str());
    return ledger.integrity == "ok" ? 0 : 1;
}
