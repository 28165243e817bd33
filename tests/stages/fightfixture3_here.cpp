// The fight tests' fixture, built into this program too (one source, no copy).
#include "../fight/fightfixture3.cpp"
