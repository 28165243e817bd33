/*
 * Keeps textures and sound effects in two lists keyed by name, so a second request for a name
 * returns the object already held. The list itself owns one reference and each successful load
 * call adds one for its caller; the unload calls give back only the caller's, so a resource stays
 * listed and ready for reuse. Entries leave when _review finds the list to be the last holder, or
 * when the loader is destroyed.
 */
#include "resources/loader.h"
#include <cstdio>
#include <cstring>
#include "graphics/graphtexture.h"
#include "platform/base/log.h"
#include "resources/soundeffect.h"

cResList::cResList(int32_t cap) : items(new cGraphObj*[cap > 0 ? cap : 1]()), capacity(cap > 0 ? cap : 1) {}

// Frees the array alone; the references in it must be given up first, as cLoader's destructor
// does.
cResList::~cResList() { delete[] items; }

cGraphObj* cResList::findbyfname(const char* name) const {
    if (!name) return nullptr;
    // Names are stored cut to 49 characters; compare the same way.
    for (int32_t i = 0; i < count; ++i)
        if (std::strncmp(items[i]->name, name, cGraphObj::kNameKeep) == 0) return items[i];
    return nullptr;
}

bool cResList::append(cGraphObj* o) {
    if (count >= capacity) return false;
    items[count++] = o;
    return true;
}

cLoader::cLoader(cGraph* g) : graph(g) {}

cLoader::~cLoader() {
    for (cResList* list : {&textures, &sounds}) {
        for (int32_t i = 0; i < list->count; ++i) releasegraphobj(list->items[i]);
        list->count = 0;
    }
}

void cLoader::mkfullpathname(char* out, const char* name) { std::strcpy(out, name); }

cGraphTexture* cLoader::loadTexture(const char* name, bool highdensity, eTexSampling sampling) {
    auto* t = static_cast<cGraphTexture*>(textures.findbyfname(name));
    if (t && sampling == eTexSampling::kMipmapped && t->sampling != sampling) t->setsampling(sampling);
    if (!t) {
        if (textures.full()) _review("Textures", textures);
        // Asked again because the review frees nothing when every entry is still held elsewhere.
        if (textures.full()) {
            // Every slot is in use: refuse rather than write past the list.
            engine::logError("texture list full (%d in use); %s not loaded", textures.count, name);
            return nullptr;
        }
        t = new cGraphTexture(name, name, highdensity, sampling);
        textures.append(t);
    }
    ++t->refcount;
    return t;
}

cSoundEffect* cLoader::loadSoundEffect(const char* name) {
    auto* s = static_cast<cSoundEffect*>(sounds.findbyfname(name));
    if (!s) {
        if (sounds.full()) {
            engine::logError("sound list full (%d loaded); %s not loaded", sounds.count, name);
            return nullptr;
        }
        s = new cSoundEffect(name);
        sounds.append(s);
    }
    ++s->refcount;
    return s;
}

void cLoader::unloadTexture(cGraphTexture* t) { releasegraphobj(t); }
void cLoader::unloadSoundEffect(cSoundEffect* s) { releasegraphobj(s); }

void cLoader::review() {
    _review("Textures", textures);
    _review("Sound", sounds);
}

void cLoader::_review(const char*, cResList& list) {
    // Walks backwards so that the entry moved into a freed slot has already been looked at: with 3
    // entries, freeing index 1 moves entry 2 there and the walk goes on at 0.
    for (int32_t i = list.count - 1; i >= 0; --i) {
        cGraphObj* o = list.items[i];
        if (o->refcount > 1) {
            engine::logDebug("still held [%4d] (%3d) - %s", i, o->refcount, o->name);
            continue;
        }
        releasegraphobj(o);
        list.items[i] = list.items[list.count - 1];
        list.items[--list.count] = nullptr;
    }
}
