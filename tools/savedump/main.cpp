// kestu_savedump FILE: prints the progress a save file holds, one field a
// line, as the game reads it ("money 160", "level 0 915", ..., "bestko 0").
// Exit 1 when the file cannot be read (only a regular file is: a FIFO or a
// device is refused unopened) or is not a save of the game.
//
// kestu_savedump --write DIR: the reverse. Reads lines of that same format
// from standard input, applies them to a new player's progress and saves it
// as DIR/KestuData.dat through the game's own save code (the folder is made
// when missing). A line it does not understand is refused with its number
// and the reason, and nothing is written (exit 2); exit 1 when the save
// cannot be written.
//
// kestu_savedump --costumes: the costume table, one costume a line as
// "INDEX HPBONUS PUNCHBONUS KICKBONUS UNLOCKLEVEL PRICE STRENGTH NAME"
// (bonuses as fractions added to 1, the level number from which the menus
// offer it, the coins each fight in it costs, costumestrength), for picking
// a costume to write into a save.
//
// Used by the end-to-end tests and the difficulty tool to
// check what a run left behind and to start runs from a crafted progress.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>
#include "fight/base/actortables3.h"
#include "l10n/languages.h"
#include "platform/files/file_access.h"
#include "platform/files/file_utils.h"
#include "progress/userplay3.h"
#include "savelines.h"

namespace {

constexpr int kExitUnreadable = 1;
constexpr int kExitUsage = 2;

// A save is a few hundred bytes at most; anything far larger is not one.
constexpr size_t kMaxSaveBytes = 65536;

int dump(const char* file) {
    // Through the game's own reader: a FIFO or a device is refused unread
    // instead of blocking or reading forever.
    std::vector<uint8_t> bytes;
    std::string why;
    if (engine::readRegularFile(file, kMaxSaveBytes, bytes, &why) != engine::ReadStatus::Ok) {
        std::fprintf(stderr, "kestu_savedump: %s\n", why.c_str());
        return kExitUnreadable;
    }
    auto* user = new cUserPlay3(kLanguageCount);
    const bool ok = !bytes.empty() && user->loadFromBytes(bytes.data(), bytes.size());
    if (!ok) {
        std::fprintf(stderr, "kestu_savedump: %s is not a readable save file\n", file);
        releaseref(user);
        return kExitUnreadable;
    }
    savelines::print(*user, stdout);
    releaseref(user);
    return 0;
}

int write(const char* dir) {
    auto* user = new cUserPlay3(kLanguageCount);
    std::string line, error;
    for (int n = 1; std::getline(std::cin, line); ++n) {
        if (!savelines::apply(*user, kLanguageCount, line, error)) {
            std::fprintf(stderr, "kestu_savedump: line %d: %s; nothing written\n", n, error.c_str());
            releaseref(user);
            return kExitUsage;
        }
    }
    const bool ok = engine::FileUtils::instance().setWritablePath(dir) && user->save();
    releaseref(user);
    if (!ok) {
        std::fprintf(stderr, "kestu_savedump: cannot write the save file in %s\n", dir);
        return kExitUnreadable;
    }
    return 0;
}

int costumes() {
    for (int k = 0; k < kCostumeCount; ++k) {
        const sCostumeInfo& c = costumeinfos[k];
        std::printf("%d %g %g %g %d %d %g %s\n", k, double(c.hpbonus), double(c.punchbonus), double(c.kickbonus),
                    c.unlocklevel, c.price, double(costumestrength(c)), c.name);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--costumes") return costumes();
    if (argc == 2 && std::string(argv[1]) != "--write") return dump(argv[1]);
    if (argc == 3 && std::string(argv[1]) == "--write") return write(argv[2]);
    std::fprintf(stderr, "usage: kestu_savedump FILE | --write DIR < LINES | --costumes\n");
    return kExitUsage;
}
