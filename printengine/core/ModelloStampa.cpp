/*
 * Reads and writes the print template file, whose text is stored as code-page 1252 bytes. The file
 * holds a header of key-value lines followed by one four-line entry per command: an OGGETTO
 * marker, the command name, a SPECIFICA marker and the specification. `scrivi` builds the whole
 * file in memory, escaping line breaks, the escape byte and unmappable characters so each value
 * stays on one line. Reading goes line by line: `perRigaFile` checks and streams the file and
 * `leggiFile` collects header keys until the last key appears. Lines are fed to `LettoreVoci`,
 * which decides each entry a few lines behind and counts incomplete or cut ones; `leggiVoci` does
 * the same from bytes in memory.
 */
#include "ModelloStampa.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <deque>
#include <vector>

#include "CodePage1252.h"
#include "Errore.h"
#include "ValoriComando.h"
#include "VbConv.h"

namespace velmora::modello {

namespace {
// The escape byte. Followed by 'r', 'n', itself, or 'u' plus four hex digits, it stands for a
// carriage return, a line feed, the escape byte itself, or one UTF-16 unit.
constexpr char kEsc = 0x1F;

// Byte of each character the code page holds, 0 for the others (0 itself is
// handled apart).
const std::array<uint8_t, 65536>& tabellaCodifica() {
    // Built once, on first use. It has one entry per UTF-16 unit, so any char16_t indexes it
    // directly; starting at byte 1 keeps 0 free to mean "no byte".
    static const std::array<uint8_t, 65536> t = [] {
        std::array<uint8_t, 65536> a{};
        QByteArray all(256, 0);
        for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
        QString chars = platform::fromCp1252(all);
        for (int b = 1; b < 256 && b < chars.size(); ++b)
            a[chars[b].unicode()] = static_cast<uint8_t>(b);
        return a;
    }();
    return t;
}

// Example: "a\nb" becomes 'a', escape, 'n', 'b', so the text stays on one line. A unit the table
// maps to 0, say 0x1234, becomes escape, 'u', '1', '2', '3', '4'.
void codifica(const QString& s, QByteArray& out) {
    const auto& t = tabellaCodifica();
    static const char hex[] = "0123456789ABCDEF";
    for (QChar qc : s) {
        const char16_t c = qc.unicode();
        if (c == u'\r') {
            out.append(kEsc).append('r');
        } else if (c == u'\n') {
            out.append(kEsc).append('n');
        } else if (c == kEsc) {
            out.append(kEsc).append(kEsc);
        } else if (c != 0 && t[c] != 0) {
            out.append(static_cast<char>(t[c]));
        } else {
            out.append(kEsc).append('u');
            // Shifts 12, 8, 4 and 0 give the four hex digits, high nibble first.
            for (int sh = 12; sh >= 0; sh -= 4) out.append(hex[(c >> sh) & 0xF]);
        }
    }
}

// Reverses `codifica` on text that is already decoded. An escape at the very end, or one followed
// by anything else, is kept as it stands.
QString togliEscape(const QString& s) {
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        QChar c = s[i];
        if (c.unicode() != kEsc || i + 1 >= s.size()) {
            r.append(c);
            continue;
        }
        QChar n = s[i + 1];
        if (n == QLatin1Char('r'))
            r.append(QLatin1Char('\r')), ++i;
        else if (n == QLatin1Char('n'))
            r.append(QLatin1Char('\n')), ++i;
        else if (n.unicode() == kEsc)
            r.append(QChar(kEsc)), ++i;
        else if (n == QLatin1Char('u') && i + 5 < s.size()) {
            bool ok = false;
            uint v = s.mid(i + 2, 4).toUInt(&ok, 16);
            if (ok) {
                r.append(QChar(static_cast<char16_t>(v)));
                // Lands on the last digit; the loop's ++i then moves past it, so six characters
                // are consumed.
                i += 5;
            } else {
                // If the digits are not hex, only the escape is kept here, and the characters
                // after it are read as plain text.
                r.append(c);
            }
        } else {
            r.append(c);
        }
    }
    return r;
}

QString booleano(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}
}  // namespace

// The index of each key is shared with `valori` in `scrivi` and with the cases of `assegna`, so
// adding or moving a key must change all three. The last key also marks the end of the header in
// `leggiFile`.
const QStringList& chiaviIntestazione() {
    static const QStringList k = {
        QStringLiteral("[PaperSize]:"),
        QStringLiteral("[Orientamento]:"),
        QStringLiteral("[PrintyQuality]:"),
        QStringLiteral("[tipo_camp_Sup]:"),
        QStringLiteral("[col_camp_Sup]:"),
        QStringLiteral("[col_contorno_Sup]:"),
        QStringLiteral("[spes_contorno_Sup]:"),
        QStringLiteral("[tipo_contorno_Sup]:"),
        QStringLiteral("[col_Linea]:"),
        QStringLiteral("[tipo_Linea]:"),
        QStringLiteral("[spes_Linea]:"),
        QStringLiteral("[CarattereTesto_gen]:"),
        QStringLiteral("[DimensTesto_gen]:"),
        QStringLiteral("[BoldTesto_gen]:"),
        QStringLiteral("[CorsivoTesto_gen]:"),
        QStringLiteral("[BarratoTesto_gen]:"),
        QStringLiteral("[SottolineatoTesto_gen]:"),
        QStringLiteral("[ColoreTesto_gen]:"),
        QStringLiteral("[OpacoTesto_gen]:"),
        QStringLiteral("[ColoreOpacoTesto_gen]:"),
    };
    return k;
}

QByteArray scrivi(const Intestazione& h, const QList<PaginaPtr>& pagine) {
    const AttributiPredefiniti& a = h.attributi;
    const QStringList valori = {
        QString::number(h.PaperSize),
        QString::number(h.Orientamento),
        QString::number(h.PrintyQuality),
        QString::number(a.tipo_camp_Sup),
        QString::number(a.col_camp_Sup),
        QString::number(a.col_contorno_Sup),
        // Period notation whatever the regional settings: the shortest form that reads back.
        QString::number(static_cast<double>(a.spes_contorno_Sup), 'g', 7),
        QString::number(a.tipo_contorno_Sup),
        QString::number(a.col_Linea),
        QString::number(a.tipo_Linea),
        specifica::fisso3(static_cast<double>(a.spes_Linea)),
        a.CarattereTesto_gen,
        QString::number(a.DimensTesto_gen),
        booleano(a.BoldTesto_gen),
        booleano(a.CorsivoTesto_gen),
        booleano(a.BarratoTesto_gen),
        booleano(a.SottolineatoTesto_gen),
        QString::number(a.ColoreTesto_gen),
        booleano(a.OpacoTesto_gen),
        QString::number(a.ColoreOpacoTesto_gen),
    };
    QByteArray out;
    // A capacity guess: 1024 bytes for the header and 32 per entry for its marker lines and line
    // ends, plus the name and specification lengths. Escapes can make the output longer, and the
    // array then grows.
    qsizetype stima = 1024;
    for (const PaginaPtr& p : pagine)
        for (const ComandoPtr& c : p->Comandi())
            stima += 32 + c->NomeComando.size() + c->StringaComando.size();
    out.reserve(stima);
    const QStringList& chiavi = chiaviIntestazione();
    for (int k = 0; k < chiavi.size(); ++k) {
        // No separator between key and value: the key ends with ':', and `chiaviInRiga` takes
        // everything after it.
        codifica(chiavi[k], out);
        codifica(valori[k], out);
        out.append("\r\n");
    }
    for (const PaginaPtr& p : pagine) {
        for (const ComandoPtr& c : p->Comandi()) {
            // Four lines per command; `codifica` keeps the name and the specification each on
            // their own line.
            out.append("OGGETTO  : \r\n");
            codifica(c->NomeComando, out);
            out.append("\r\nSPECIFICA: \r\n");
            codifica(c->StringaComando, out);
            out.append("\r\n");
        }
    }
    return out;
}

namespace {
// Characters of the code page's 256 bytes.
const std::array<char16_t, 256>& tabellaDecodifica() {
    // The same conversion as `tabellaCodifica`, indexed by byte; byte 0 is included here.
    static const std::array<char16_t, 256> t = [] {
        std::array<char16_t, 256> a{};
        QByteArray all(256, 0);
        for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
        const QString chars = platform::fromCp1252(all);
        for (int b = 0; b < 256 && b < chars.size(); ++b) a[b] = chars[b].unicode();
        return a;
    }();
    return t;
}

QString decodifica(const char* p, qsizetype n) {
    // Mostly plain text: the vectorised Latin-1 copy, then the few bytes where the
    // code page differs (0x80-0x9F) and the escapes.
    QString s = QString::fromLatin1(p, n);
    bool speciale = false;
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        speciale |= (static_cast<unsigned>(b - 0x80u) < 0x20u) | (b == kEsc);
    }
    if (!speciale) return s;
    const auto& t = tabellaDecodifica();
    // Overwritten in place: there is one character per byte, so index i of the bytes is index i of
    // the string.
    char16_t* d = reinterpret_cast<char16_t*>(s.data());
    bool esc = false;
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(p[i]);
        esc |= b == kEsc;
        d[i] = t[b];
    }
    // `togliEscape` runs only when an escape byte was actually met.
    return esc ? togliEscape(s) : s;
}

}  // namespace

// `chiave` is an index from `chiaviIntestazione`; any other value is ignored. Key 6 is read
// through `vb::Val` and key 10 through `comeNumero`, matching the two number forms `scrivi` writes
// them in.
void assegna(Intestazione& h, int chiave, const QString& v) {
    AttributiPredefiniti& a = h.attributi;
    using namespace specifica;
    switch (chiave) {
        case 0:
            h.PaperSize = comeIntero16(v);
            break;
        case 1:
            h.Orientamento = comeIntero16(v);
            break;
        case 2:
            h.PrintyQuality = comeIntero16(v);
            break;
        case 3:
            a.tipo_camp_Sup = comeIntero16(v);
            break;
        case 4:
            a.col_camp_Sup = comeIntero32(v);
            break;
        case 5:
            a.col_contorno_Sup = comeIntero32(v);
            break;
        case 6:
            a.spes_contorno_Sup = static_cast<float>(vb::Val(v));
            break;
        case 7:
            a.tipo_contorno_Sup = comeIntero16(v);
            break;
        case 8:
            a.col_Linea = comeIntero32(v);
            break;
        case 9:
            a.tipo_Linea = comeIntero16(v);
            break;
        case 10:
            a.spes_Linea = comeNumero(v);
            break;
        case 11:
            a.CarattereTesto_gen = v;
            break;
        case 12:
            a.DimensTesto_gen = comeIntero32(v);
            break;
        case 13:
            a.BoldTesto_gen = comeBooleano(v);
            break;
        case 14:
            a.CorsivoTesto_gen = comeBooleano(v);
            break;
        case 15:
            a.BarratoTesto_gen = comeBooleano(v);
            break;
        case 16:
            a.SottolineatoTesto_gen = comeBooleano(v);
            break;
        case 17:
            a.ColoreTesto_gen = comeIntero32(v);
            break;
        case 18:
            a.OpacoTesto_gen = comeBooleano(v);
            break;
        case 19:
            a.ColoreOpacoTesto_gen = comeIntero32(v);
            break;
        default:
            break;
    }
}

namespace {
// Entries from a stream of lines, decided a few lines behind the reading.
class LettoreVoci {
public:
    // Entries go to `out.voci`; the counts and the cut-entry details go to its other fields. `out`
    // must outlive the reader.
    explicit LettoreVoci(Voci& v) : out(v) {}

    // The bytes are copied because `perRigaFile` reuses its line buffer after each call. Lines are
    // numbered from 1.
    void riga(QByteArrayView testo, bool terminata) {
        buf.push_back({QByteArray(testo.data(), testo.size()), ++numero, terminata});
        // Four lines after an "OGGETTO" decide it, and a fifth tells that none of
        // them ends the file.
        while (buf.size() > 4) passo();
    }
    // Call once, after the last `riga`. From then on `ultima` can name the real last line, so the
    // remaining entries are decided knowing where the file ends.
    void fine() {
        finito = true;
        while (!buf.empty()) passo();
    }

private:
    struct Riga {
        QByteArray byte;
        int numero;
        bool terminata;
    };
    bool esiste(size_t k) const { return k < buf.size(); }
    // False until `fine` has been called, so while lines are still arriving no line counts as the
    // last.
    bool ultima(size_t k) const { return finito && k + 1 == buf.size(); }
    bool inizia(size_t k, const char* what) const { return buf[k].byte.startsWith(what); }
    // A line that is empty or holds only spaces counts as blank.
    bool vuota(size_t k) const {
        for (char c : buf[k].byte)
            if (c != ' ') return false;
        return true;
    }
    QString testo(size_t k) const {
        return decodifica(buf[k].byte.constData(), buf[k].byte.size());
    }
    // Command names repeat: the names met so far are shared, not decoded again.
    QString nome(size_t k) {
        // Caches up to 64 distinct names, searched linearly; later new names are decoded each time
        // they appear.
        for (const auto& [bytes, t] : nomi)
            if (bytes == buf[k].byte) return t;
        QString t = testo(k);
        if (nomi.size() < 64) nomi.emplace_back(buf[k].byte, t);
        return t;
    }
    void togli(size_t n) {
        for (size_t k = 0; k < n && !buf.empty(); ++k) buf.pop_front();
    }
    void troncata(int riga, const QString& nome) {
        out.troncato = true;
        out.rigaTroncata = riga;
        out.nomeTroncato = nome;
    }

    // Decides the entry that starts at `buf[0]` and removes the lines it used; at most `buf[0..3]`
    // are read.
    void passo() {
        if (!inizia(0, "OGGETTO")) {
            // Header lines and stray lines are dropped one at a time.
            togli(1);
            return;
        }
        Voce v;
        v.riga = buf[0].numero;
        // The name line must exist, hold something and not end the file.
        if (!esiste(1) || ultima(1) || vuota(1)) {
            ++out.incomplete;
            // A cut is recorded only when no third line exists, which can happen only after
            // `fine`; the name is kept if the name line holds one.
            if (!esiste(2)) troncata(v.riga, esiste(1) && !vuota(1) ? testo(1) : QString());
            togli(2);
            return;
        }
        v.nome = nome(1);
        // Inside this branch `buf[3]` always exists: either five lines are buffered, or `fine` was
        // called and the SPECIFICA line is not the last.
        if (esiste(2) && inizia(2, "SPECIFICA") && !ultima(2)) {
            // A specification line the file ends inside, without its line end, is
            // a cut entry: what it holds cannot be trusted.
            if (ultima(3) && !buf[3].terminata) {
                ++out.incomplete;
                troncata(v.riga, v.nome);
                togli(4);
                return;
            }
            // A blank specification line leaves `specifica` empty.
            if (!vuota(3)) v.specifica = testo(3);
            togli(4);
        } else {
            const bool corta = !esiste(2) || ultima(2);
            if (corta) troncata(v.riga, v.nome);
            // Example: a page-break name followed directly by the next OGGETTO counts as complete.
            // Any other name without a SPECIFICA line counts as incomplete, but is still appended.
            if (v.nome != nomeNewPage() || corta) ++out.incomplete;
            // A following entry is not swallowed with the missing line.
            togli((esiste(2) && inizia(2, "SPECIFICA")) ? 3 : 2);
        }
        out.voci.append(std::move(v));
    }

    Voci& out;
    std::deque<Riga> buf;
    int numero = 0;
    bool finito = false;
    std::vector<std::pair<QByteArray, QString>> nomi;
};

// Each line of the bytes, without its line end, and whether it had one.
template <typename F>
void perRigaGrezza(const QByteArray& file, F&& f) {
    // Example: "a\r\nb" gives ("a", true) then ("b", false). A final "\n" yields no extra empty
    // line, and only one '\r' before the '\n' is removed.
    const char* base = file.constData();
    const qsizetype n = file.size();
    for (qsizetype start = 0; start < n;) {
        const char* nl = static_cast<const char*>(std::memchr(base + start, '\n', n - start));
        const qsizetype end = nl ? nl - base : n;
        qsizetype stop = end;
        if (stop > start && base[stop - 1] == '\r') --stop;
        f(QByteArrayView(base + start, stop - start), nl != nullptr);
        start = end + 1;
    }
}

// Header keys found in one line, in key order.
void chiaviInRiga(const QString& riga, QList<QPair<int, QString>>& trovate) {
    // Only the first occurrence of each key is used, and its value is the rest of the line.
    // Several keys on one line are reported in key order, not in the order they appear.
    const QStringList& chiavi = chiaviIntestazione();
    for (int k = 0; k < chiavi.size(); ++k) {
        const qsizetype at = riga.indexOf(chiavi[k]);
        if (at >= 0) trovate.append({k, riga.mid(at + chiavi[k].size())});
    }
}

QString motivoErrno(int e) {
    // A missing file or path part is reported as "file not found", a permission error as
    // "permission denied"; anything else gets the system's own message.
    switch (e) {
        case ENOENT:
        case ENOTDIR:
            return descrizioneErrore(ErrFileNonTrovato);
        case EACCES:
        case EPERM:
            return descrizioneErrore(ErrPermesso);
        default:
            return QString::fromLocal8Bit(std::strerror(e));
    }
}

int numeroErrno(int e) {
    // Same grouping as `motivoErrno`: 53, 70, and otherwise 75.
    switch (e) {
        case ENOENT:
        case ENOTDIR:
            return ErrFileNonTrovato;
        case EACCES:
        case EPERM:
            return ErrPermesso;
        default:
            return ErrAccesso;
    }
}

Errore rifiuto(int numero, const QString& path, const QString& motivo) {
    return Errore(numero,
                  QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(path, motivo));
}
}  // namespace

// Header lines fall out in the reader, since they do not start with OGGETTO.
Voci leggiVoci(const QByteArray& file) {
    Voci out;
    LettoreVoci l(out);
    perRigaGrezza(file, [&](QByteArrayView r, bool t) { l.riga(r, t); });
    l.fine();
    return out;
}

std::optional<Errore> verificaFile(const QString& path) {
    // An empty path is rejected with the standard message for error 52.
    if (path.isEmpty()) return Errore(ErrNomeFile);
    struct stat st {};
    // stat follows symbolic links, so a link is judged by the file it points to.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return rifiuto(numeroErrno(errno), path, motivoErrno(errno));
    if (S_ISDIR(st.st_mode)) return rifiuto(ErrPermesso, path, QStringLiteral("è una cartella"));
    if (!S_ISREG(st.st_mode))
        return rifiuto(ErrPermesso, path,
                       QStringLiteral("non è un file ordinario (dispositivo, FIFO o socket)"));
    if (st.st_size > kDimensioneMassima)
        return rifiuto(ErrAccesso, path,
                       QStringLiteral("supera %1 MB, più di quanto un modello possa contenere")
                           .arg(kDimensioneMassima >> 20));
    return std::nullopt;
}

std::optional<Errore> perRigaFile(const QString& path,
                                  const std::function<bool(QByteArrayView, bool)>& f) {
    if (auto e = verificaFile(path)) return e;
    // Not blocking on open: a FIFO put in the file's place meanwhile is refused below.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return rifiuto(numeroErrno(errno), path, motivoErrno(errno));
    struct Chiudi {
        int fd;
        ~Chiudi() { ::close(fd); }
    } chiudi{fd};
    struct stat st {};
    // Checks the file that was actually opened, because the path may name something else by now.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return rifiuto(ErrPermesso, path, QStringLiteral("non è un file ordinario"));

    constexpr qsizetype kBlocco = 1 << 16;
    std::vector<char> blocco(kBlocco);
    QByteArray riga;
    qint64 totale = 0;
    // Counted from 1 and used only in the overlong-line message.
    int numeroRiga = 1;
    for (;;) {
        const ssize_t n = ::read(fd, blocco.data(), kBlocco);
        if (n < 0) {
            if (errno == EINTR) continue;
            return rifiuto(ErrAccesso, path, motivoErrno(errno));
        }
        if (n == 0) break;
        totale += n;
        // The file may grow while it is read.
        if (totale > kDimensioneMassima)
            return rifiuto(ErrAccesso, path,
                           QStringLiteral("supera %1 MB, più di quanto un modello possa contenere")
                               .arg(kDimensioneMassima >> 20));
        const char* p = blocco.data();
        const char* fineBlocco = p + n;
        while (p < fineBlocco) {
            const char* nl = static_cast<const char*>(std::memchr(p, '\n', fineBlocco - p));
            const char* stop = nl ? nl : fineBlocco;
            // Checked before appending, so `riga` never exceeds `kRigaMassima`. A line split
            // across blocks builds up in `riga`, so a '\r' at the end of one block is still
            // stripped when its '\n' starts the next.
            if (riga.size() + (stop - p) > kRigaMassima)
                return rifiuto(
                    ErrAccesso, path,
                    QStringLiteral(
                        "la riga %1 supera %2 MB, più di quanto un modello possa contenere")
                        .arg(numeroRiga)
                        .arg(kRigaMassima >> 20));
            riga.append(p, stop - p);
            if (!nl) break;
            if (riga.endsWith('\r')) riga.chop(1);
            // When `f` returns false, reading stops early and this is not an error; `chiudi`
            // closes the file.
            if (!f(riga, true)) return std::nullopt;
            riga.clear();
            ++numeroRiga;
            p = nl + 1;
        }
    }
    if (!riga.isEmpty()) {
        if (riga.endsWith('\r')) riga.chop(1);
        // A last line without a line end is passed with false, and its return value changes
        // nothing.
        f(riga, false);
    }
    return std::nullopt;
}

Lettura leggiFile(const QString& path, bool soloIntestazione) {
    Lettura out;
    LettoreVoci voci(out.voci);
    bool intestazione = true;
    const QString& ultima = chiaviIntestazione().last();
    out.errore = perRigaFile(path, [&](QByteArrayView r, bool terminata) {
        if (intestazione) {
            const QString t = decodifica(r.data(), r.size());
            chiaviInRiga(t, out.intestazione);
            // Lines after the one holding the last key are no longer searched for keys.
            if (t.contains(ultima)) {
                intestazione = false;
                // Returning false ends `perRigaFile` early. If the last key never appears, the
                // whole file is still read.
                if (soloIntestazione) return false;
            }
        }
        // Header lines go to the reader too; it drops every line that does not start with OGGETTO.
        if (!soloIntestazione) voci.riga(r, terminata);
        return true;
    });
    if (out.errore) {
        // On error, the header and entries read so far are discarded, so the caller sees only the
        // error.
        out.intestazione.clear();
        out.voci = Voci();
        return out;
    }
    // `fine` is called only when entries were fed to the reader.
    if (!soloIntestazione) voci.fine();
    return out;
}

}  // namespace velmora::modello
