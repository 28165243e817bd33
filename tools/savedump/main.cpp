// kestu_savedump FILE: prints the progress a save file holds, one field a
// line, as the game reads it ("money 160", "level 0 915", ..., "bestko 0").
// Exit 1 when the file cannot be read or is not a save of the game. Used by
// the end-to-end tests to check what a run left behind.
#include <cstdio>
#include <fstream>
#include <vector>
#include "l10n/languages.h"
#include "progress/userplay3.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestu_savedump FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    // A save is a few hundred bytes at most; anything far larger is not one.
    std::vector<uint8_t> bytes;
    char c;
    while (in.get(c) && bytes.size() < 65536) bytes.push_back(uint8_t(c));
    auto* user = new cUserPlay3(kLanguageCount);
    if (!in.eof() && !in.good()) bytes.clear();
    const bool ok = !bytes.empty() && user->loadFromBytes(bytes.data(), bytes.size());
    if (!ok) {
        std::fprintf(stderr, "kestu_savedump: %s is not a readable save file\n", argv[1]);
        releaseref(user);
        return 1;
    }
    std::printf("money %d\n", user->money.Value());
    for (int i = 0; i < kLevelCount; ++i) std::printf("level %d %d\n", i, user->levels[i].Value());
    for (int i = 0; i < cUserPlay3::kCostumeCount; ++i) std::printf("costume %d %d\n", i, user->costumes[i].Value());
    std::printf("selected %d\nlanguage %d\nsound %d\nbestko %d\n", user->costume, user->language, user->soundon ? 1 : 0,
                user->bestko.Value());
    releaseref(user);
    return 0;
}
