/*
 * Keeps decoded pictures in a list ordered by use, with a hash from path to list node, so lookup,
 * promotion and eviction each touch a single node. byteTenuti is the running sum of the kept
 * pictures' sizes.
 */
#include "CacheImmagini.h"

namespace velmora {

std::optional<QImage> CacheImmagini::trova(const QString& percorso, const QDateTime& modificata,
                                           qint64 dimensione) {
    auto it = indice.find(percorso);
    if (it == indice.end()) {
        ++mancate;
        return std::nullopt;
    }
    Lista::iterator v = *it;
    if (v->modificata != modificata || v->dimensione != dimensione) {
        // The file changed: what is kept is no longer its picture.
        espelli(v);
        ++mancate;
        return std::nullopt;
    }
    // Splicing moves the node to the front without invalidating the iterator stored in indice.
    voci.splice(voci.begin(), voci, v);
    ++trovate;
    return v->immagine;
}

void CacheImmagini::metti(const QString& percorso, const QDateTime& modificata, qint64 dimensione,
                          const QImage& immagine) {
    // Removing first keeps one entry per path with its bytes counted once; a picture over the
    // bound still removes the old one.
    togli(percorso);
    const qint64 byte = immagine.sizeInBytes();
    if (byte > limite) return;
    while (!voci.empty() && byteTenuti + byte > limite) {
        // The back of the list is the least recently used entry.
        espelli(std::prev(voci.end()));
        ++espulse;
    }
    voci.push_front({percorso, modificata, dimensione, immagine});
    indice.insert(percorso, voci.begin());
    byteTenuti += byte;
}

void CacheImmagini::togli(const QString& percorso) {
    auto it = indice.find(percorso);
    if (it != indice.end()) espelli(*it);
}

void CacheImmagini::svuota() {
    voci.clear();
    indice.clear();
    byteTenuti = 0;
}

void CacheImmagini::espelli(Lista::iterator it) {
    byteTenuti -= it->immagine.sizeInBytes();
    indice.remove(it->percorso);
    voci.erase(it);
}

CacheImmagini::Contatori CacheImmagini::contatori() const {
    return {trovate, mancate, espulse, byteTenuti, int(voci.size())};
}

}  // namespace velmora
