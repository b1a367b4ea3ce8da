#pragma once

// Pictures already read from files, kept for the redraws of a page: by path,
// while the file stays the same, up to a bound on their decoded bytes. The
// picture used least recently leaves first.

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QString>

#include <cstdint>
#include <list>
#include <optional>

namespace velmora {

class CacheImmagini {
public:
    static constexpr qint64 kLimiteByte = 256LL * 1024 * 1024;

    explicit CacheImmagini(qint64 limiteByte = kLimiteByte) : limite(limiteByte) {}

    // The picture kept for the path, when the file still has that time and size.
    std::optional<QImage> trova(const QString& percorso, const QDateTime& modificata,
                                qint64 dimensione);
    // Keeps the picture, making room for it; one larger than the whole bound is
    // not kept.
    void metti(const QString& percorso, const QDateTime& modificata, qint64 dimensione,
               const QImage& immagine);
    void togli(const QString& percorso);
    void svuota();

    struct Contatori {
        uint64_t trovate = 0;
        uint64_t mancate = 0;
        uint64_t espulse = 0;
        qint64 byte = 0;  // decoded bytes held now
        int immagini = 0;
    };
    Contatori contatori() const;
    qint64 limiteByte() const { return limite; }

private:
    struct Voce {
        QString percorso;
        QDateTime modificata;
        qint64 dimensione = 0;
        QImage immagine;
    };
    using Lista = std::list<Voce>;  // most recently used first

    void espelli(Lista::iterator it);

    qint64 limite;
    Lista voci;
    QHash<QString, Lista::iterator> indice;
    qint64 byteTenuti = 0;
    uint64_t trovate = 0;
    uint64_t mancate = 0;
    uint64_t espulse = 0;
};

}  // namespace velmora
