#pragma once

// What the designer's dialogs do on OK, without their windows: the purpose and
// kind told by the caption, the validation with its messages and questions,
// and the specification strings of new objects. The windows and the
// window-less dialogs both run these, so they cannot drift apart.

#include <QString>

#include "DialoghiDesigner.h"

namespace velmora {

enum class ScopoDialogo { Predefiniti, Inserisci, ProprietaUno, ProprietaMolti };
ScopoDialogo scopoDaCaption(const QString& caption);

enum class TipoOggettoLinea { Nessuno, Linea, Arco, Polilinea, Righe };
TipoOggettoLinea tipoLineaDaCaption(const QString& caption);

enum class TipoOggettoSuperficie { Nessuno, Superficie, Rettangolo, Cerchio };
TipoOggettoSuperficie tipoSuperficieDaCaption(const QString& caption);

enum class TipoOggettoTesto {
    Nessuno,
    Testo,
    TestoEsteso,
    DataStampa,
    Immagine,
    IdCarcassa,
    ArrayEtichette,
    Riepilogo,
    CampoColonna,
    CampoConti,
    CampoSottoConti,
    CampoDocumento,
    ImpostazioniRighe,
};
TipoOggettoTesto tipoTestoDaCaption(const QString& caption);

// The outcome of OK: either the dialog closes with `esito`, or it stays open
// with the control named `campo` to select ("" for none).
struct ConfermaDialogo {
    bool chiudi = false;
    EsitoDialogo esito;
    QString campo;
};

ConfermaDialogo confermaLinea(const ContestoDialogo& contesto, ValoriLinea& v);
ConfermaDialogo confermaSuperficie(const ContestoDialogo& contesto, ValoriSuperficie& v);
ConfermaDialogo confermaTesto(const ContestoDialogo& contesto, ValoriTesto& v);
ConfermaDialogo confermaCodBarre(const ContestoDialogo& contesto, ValoriCodBarre& v);

// Specification strings of new objects (values already validated).
QString specificaLinea(const ValoriLinea& v, TipoOggettoLinea tipo);
QString specificaSuperficie(const ValoriSuperficie& v, TipoOggettoSuperficie tipo);
// The recorded name and command string of an insert caption; empty name
// when the caption inserts nothing.
struct NuovoOggetto {
    QString nome;
    QString specifica;
};
NuovoOggetto nuovoOggettoTesto(const ValoriTesto& v);
QString specificaCodBarre(const ValoriCodBarre& v);

// Fills a line or surface dialog for "Proprietà Oggetto" from the command
// strings of the selected objects of one kind ("Linea", "Arco", "Polilinea";
// "Superficie", "Rettangolo", "Cerchio"): values the objects share, "Vari"
// where they differ, the coordinates of a single object, and the caption.
void riempiLinea(const QString& tipo, const QStringList& specifiche, ValoriLinea& v);
void riempiSuperficie(const QString& tipo, const QStringList& specifiche, ValoriSuperficie& v);

// A vertex as the lists show it: "0.000" right-aligned in 10 characters.
QString voceVertice(double valore);

// The texts the previews show.
// Print date pattern with the Italian letters (g day, a year, m month) in Qt's letters.
QString formatoDataQt(const QString& formato);
// The carcass-identifier sample for a range typed as "a,b"; `suggerimento`
// when there is no comma.
QString campioneCarcassa(const QString& intervallo, const QString& suggerimento);
// The range "a,b" when the carcass marks may be drawn (1 <= a <= b <= 8).
bool intervalloCarcassaValido(const QString& intervallo, int* a = nullptr, int* b = nullptr);
// The barcode sample: the number encoded by the symbology, as typed for the blank one.
QString campioneCodBarre(const QString& tipoCodice, const QString& numero);
// The font line under the sample: name, size, "Pt." and the styles.
QString descrizioneCarattere(const platform::FontChoice& f);

// The tooltips of a column field's parameters, where the opener left them empty.
void completaTooltipColonna(ValoriTesto& v);

// The command name recorded for a document-field insert caption ("" when not one).
QString nomeCampoDocumento(const QString& caption);

}  // namespace velmora
