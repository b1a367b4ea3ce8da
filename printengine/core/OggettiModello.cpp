/*
 * Turns the specification strings of a page's commands into values for the designer's property
 * dialogs, and writes what the user confirms back into those strings. It also keeps the register
 * of model object types with their numbered fields, read from the job or from an INI file, and
 * prepares the dialog for placing a new model object. proprieta::prepara picks the dialog by the
 * command's kind and fills a Valori variant. apriDialogo shows it and stores the confirmed values
 * on the job in proprietaConfermate and proprietaDiUno. Those values are then written back:
 * specificaUno rebuilds a whole string for one object, and applicaMolti replaces only the settled
 * keys on several objects, through sostituisciCampo. set_tipoOggetto and set_tipoOggetti read the
 * values stored on the job after a dialog has run.
 */
#include "OggettiModello.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <limits>

#include "Errore.h"
#include "Modifiche.h"
#include "Prompter.h"
#include "RegoleDialoghi.h"
#include "SettingsStore.h"
#include "ValoriComando.h"
#include "VbConv.h"
#include "clsModStampa.h"

namespace velmora {

namespace {

// The text shown when the selected objects disagree on a value; noto treats an input reading it,
// after trimming, as "leave as it is".
const QString VARI = QStringLiteral("Vari");
// The StatoComando value of a selected command; every test compares it exactly.
const QString SELEZIONATO = QStringLiteral("Selezionato");

QString T(const QString& s) {
    return vb::Trim(s);
}
// Booleans are stored as "True" or "False"; vero reads both forms back.
QString vf(bool b) {
    return b ? QStringLiteral("True") : QStringLiteral("False");
}
// Positions and sizes are written with three decimals.
QString tre(double x) {
    return vb::Format(x, QStringLiteral("0.000"));
}
// An absent key and an empty value both come back as an empty string, so the callers cannot tell
// them apart.
QString chiave(const QString& k, const QString& spec) {
    return Estrai_Valore(k, spec).value_or(QString());
}
// The first object's value, and whether another object differs.
std::pair<QString, bool> comune(const QString& k, const QStringList& specifiche) {
    // value(0) gives an empty string for an empty list, so no objects yield {"", false}.
    const QString primo = chiave(k, specifiche.value(0));
    // The first object is compared with itself too, and the loop stops at the first mismatch. For
    // example, "Col=255", "Col=255", "Col=0" give {"255", true}.
    for (const QString& s : specifiche)
        if (chiave(k, s) != primo) return {primo, true};
    return {primo, false};
}
// Anything vb::IsNumeric rejects, including empty text from a missing key, reads as 0.
double numeroLibero(const QString& s) {
    return vb::IsNumeric(s) ? vb::CDbl(s) : 0.0;
}
// A stored tick: "True", or a number other than 0; anything else is not ticked.
bool vero(const QString& s) {
    // For example, "true" and "-1" are ticked, while "0", "" and "No" are not.
    const QString t = s.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    return numeroLibero(t) != 0.0;
}

bool is(const QString& a, const char* b) {
    return a == QLatin1String(b);
}

// Kinds edited in the line dialog. prepara tests "Impostazioni Righe" before this, so the grid
// gets its own values.
bool genereLinea(const QString& n) {
    return is(n, "Linea") || is(n, "Arco") || is(n, "Polilinea") || is(n, "Impostazioni Righe");
}
bool genereSuperficie(const QString& n) {
    return is(n, "Superficie") || is(n, "Rettangolo") || is(n, "Cerchio");
}
bool colonna(const QString& n) {
    return n.startsWith(QLatin1String("Campo Colonna"));
}
bool conti(const QString& n) {
    return is(n, "Campo Conti") || is(n, "Campo SottoConti");
}
// Kinds whose "Col=" is written with thousands grouping (as when placed).
bool coloreRaggruppato(const QString& n) {
    // For example, "Campo Cliente" gives false (a plain number), "Campo Conti" and "Testo" give
    // true, and "Rigo DDTMac" and "Codice a Barre" give false.
    return !(n.startsWith(QLatin1String("Campo")) && !conti(n)) && !is(n, "Rigo DDTMac") &&
           !is(n, "Codice a Barre");
}

// The caption that places a kind: the text dialog builds its specification from it.
QString captionInserimento(const QString& nome) {
    // Any other kind gets "Inserisci " plus its name, e.g. "Testo" gives "Inserisci Testo".
    if (is(nome, "IdCarcassa")) return QStringLiteral("Inserisci Identificativo Carcassa");
    if (is(nome, "Rigo DDTMac")) return QStringLiteral("Inserisci Campo Rigo DDTMac");
    return QStringLiteral("Inserisci ") + nome;
}

// "Campo Cliente" -> "Cliente".
QString dalSettimo(const QString& nome) {
    // Six characters are dropped whatever the name, so a name without the "Campo " prefix loses
    // its first six characters too.
    return nome.mid(6);
}

QString captionUno(const QString& nome) {
    if (is(nome, "Immagine")) return QStringLiteral("Proprietà Immagine Selezionata");
    if (is(nome, "IdCarcassa"))
        return QStringLiteral("Proprietà Identificativo Carcassa Selezionato");
    return QStringLiteral("Proprietà ") + nome + QStringLiteral(" Selezionato");
}

// For example, "Campo Bovino" gives "Proprietà Campi Bovino Selezionati".
QString captionMolti(const QString& nome) {
    if (is(nome, "Testo")) return QStringLiteral("Proprietà Testi Selezionati");
    if (is(nome, "Testo Esteso")) return QStringLiteral("Proprietà Testi Estesi Selezionati");
    if (is(nome, "Immagine")) return QStringLiteral("Proprietà Immagini Selezionate");
    if (is(nome, "IdCarcassa"))
        return QStringLiteral("Proprietà Identificativi Carcassa Selezionati");
    if (is(nome, "Codice a Barre")) return QStringLiteral("Proprietà Codici a Barre Selezionati");
    if (nome.startsWith(QLatin1String("Campo")))
        return QStringLiteral("Proprietà Campi ") + dalSettimo(nome) +
               QStringLiteral(" Selezionati");
    return QStringLiteral("Proprietà ") + nome + QStringLiteral(" Selezionati");
}

// Hint and field-list label of the data fields, as when placing them.
void etichetteCampo(const QString& nome, ValoriTesto& v) {
    // A double quote, closing the generic hint.
    const QString q = QStringLiteral("\"");
    struct Voce {
        const char* nome;
        const char* suggerimento;
        const char* etichetta;
    };
    // Kinds with their own list label. A null hint takes the generic sentence built with the
    // kind's name.
    static const Voce fissi[] = {
        {"Campo Azienda", "Selezionare Campo Azienda ed impostare Formato carattere",
         "Campi Azienda"},
        {"Campo Pagine", "Selezionare Campo Pagina ed impostare Formato carattere", "Campi Pagine"},
        {"Campo Documento", "Selezionare Campo Documento ed impostare Formato carattere",
         "Campi Documento"},
        {"Campo Richiedente Macellazione",
         "Selezionare Campo Richiedente ed impostare Formato carattere", "Campi Rich.Mac."},
        {"Campo Aziende di Provenienza",
         "Selezionare Campo Azienda Provenienza ed impostare Formato carattere", "Campi AzProv"},
        {"Rigo DDTMac", "Selezionare Campo Rigo + Codice ed impostare Formato carattere",
         "Campi Rigo DDT"},
        {"Campo Bovino", nullptr, "Campi Bovini"},
        {"Campo Equino", nullptr, "Campi Equini"},
    };
    // The first matching entry fills both texts and ends the call.
    for (const Voce& f : fissi) {
        if (nome != QLatin1String(f.nome)) continue;
        v.suggerimento =
            f.suggerimento ? QString::fromUtf8(f.suggerimento)
                           : QStringLiteral("Selezionare ") + nome +
                                 QStringLiteral(" da inserire ed impostare Formato carattere") + q;
        v.etichettaCampi = QString::fromUtf8(f.etichetta);
        return;
    }
    // These kinds take a hint without "da inserire" and without the closing quote.
    static const char* animali[] = {
        "Campo Suini",         "Campo Ovi-Caprini",         "Campo Struzzi",
        "Campo Partita Suini", "Campo Partita Ovi-Caprini", "Campo Partita Struzzi"};
    for (const char* a : animali) {
        if (nome != QLatin1String(a)) continue;
        v.suggerimento = QStringLiteral("Selezionare ") + nome +
                         QStringLiteral(" ed impostare Formato carattere");
        // mid(14) drops "Campo Partita ", so "Campo Partita Suini" gives "Campi Partite Suini".
        v.etichettaCampi = nome.startsWith(QLatin1String("Campo Partita"))
                               ? QStringLiteral("Campi Partite ") + nome.mid(14)
                               : QStringLiteral("Campi ") + dalSettimo(nome);
        return;
    }
    // Any other field kind, e.g. "Campo Cliente", gives the generic hint and the label "Campi
    // Cliente".
    v.suggerimento = QStringLiteral("Selezionare ") + nome +
                     QStringLiteral(" da inserire ed impostare Formato carattere") + q;
    v.etichettaCampi = QStringLiteral("Campi ") + dalSettimo(nome);
}

// A column field uses Text3 and Text4 for the column's left and right edges;
// completaTooltipColonna runs after the tooltips set here.
void layoutColonna(ValoriTesto& v) {
    v.etichettaText3 = QStringLiteral("     X1=");
    v.etichettaText4 = QStringLiteral("X2=");
    v.suggerimento = QStringLiteral(
        "Selezionare Campo da inserire nelle colonne dell'Elenco ed impostare Formato carattere");
    v.tooltipText3 = QStringLiteral("Distanza 'Margine SX Pagina' / 'Bordo SX Colonna' (mm.)");
    v.tooltipText4 = QStringLiteral("Distanza 'Margine SX Pagina' / 'Bordo DX Colonna' (mm.)");
    v.tooltipText5 = QStringLiteral("Ordinata Y (Bordo Superiore 1^ Riga Corpo Documento)");
    v.tooltipText6 = QStringLiteral(
        "Scostamento Dx (distanza tra Bordo Sx Colonna e punto in cui deve essere scritto il "
        "Campo)");
    completaTooltipColonna(v);
}

// A label array has no font or field list: Text8 shows the fixed "Ar" and cannot be edited.
void layoutEtichette(ValoriTesto& v) {
    v.suggerimento =
        QStringLiteral("Inserire N° Etichette in X e Y + Distanza Dx e DY tra vertici etichette");
    v.etichettaText3 = QStringLiteral("N° in X");
    v.etichettaText4 = QStringLiteral("DX");
    v.Text8 = QStringLiteral("Ar");
    v.Text8Abilitato = false;
    v.cornicCampiVisibile = false;
}

void layoutCarcassa(ValoriTesto& v) {
    v.tooltipText1 = QStringLiteral(
        "Inserire N°Carattere: Iniziale,Finale da estrarre dall' Identificativo Carcassa)");
    v.suggerimento = QStringLiteral(
        "Inserire N°Carattere: Iniziale,Finale da estrarre dall' Identificativo Carcassa");
    v.cornicCampiVisibile = false;
    v.Text8 = QStringLiteral("IdC");
    v.Text8Abilitato = false;
}

// The VAT summary picks its rate from Combo2, which offers the kind's registered fields; Combo1 is
// hidden.
void layoutRiepilogo(ValoriTesto& v, const QStringList& campi) {
    v.suggerimento = QStringLiteral("Specificare Aliquota IVA ed Impostare Parametri");
    v.etichettaCampi = QStringLiteral("Aliquote IVA");
    v.cornicCampiVisibile = true;
    v.Combo1Visibile = false;
    v.Combo2Visibile = true;
    v.elencoCombo2 = campi;
}

// The font and background of the text kinds; `vari` when the objects differ.
void carattereDa(const QStringList& specifiche, ValoriTesto& v) {
    // The font is read from the first object only. carattereVari then records whether any of the
    // seven keys differs, and applicaTesto writes no font back when it does.
    const QString& s = specifiche.value(0);
    platform::FontChoice& f = v.carattere;
    f.name = chiave(QStringLiteral("Carattere="), s);
    f.size = numeroLibero(chiave(QStringLiteral("Altezza="), s));
    f.color = uint32_t(vb::CLng(numeroLibero(chiave(QStringLiteral("Col="), s))));
    f.bold = vero(chiave(QStringLiteral("Grassetto="), s));
    f.underline = vero(chiave(QStringLiteral("Sottolineato="), s));
    f.strikeout = vero(chiave(QStringLiteral("Barrato="), s));
    f.italic = vero(chiave(QStringLiteral("Corsivo="), s));
    v.carattereVari = false;
    for (const char* k :
         {"Carattere=", "Altezza=", "Col=", "Grassetto=", "Sottolineato=", "Barrato=", "Corsivo="})
        if (comune(QLatin1String(k), specifiche).second) v.carattereVari = true;
    v.opaco = vero(chiave(QStringLiteral("Opaco="), s));
    v.coloreOpaco = uint32_t(vb::CLng(numeroLibero(chiave(QStringLiteral("ColoreOpaco="), s))));
    // The background counts as differing when either the opaque flag or its colour differs.
    v.sfondoVari = comune(QStringLiteral("Opaco="), specifiche).second ||
                   comune(QStringLiteral("ColoreOpaco="), specifiche).second;
}

// The value, or "Vari" when the objects differ.
QString oVari(const QString& k, const QStringList& specifiche) {
    const auto [primo, vari] = comune(k, specifiche);
    return vari ? VARI : primo;
}

// Common fields are filled first (position in Text3 and Text4, angle in Text2, count in Text8).
// The branch for the kind then relabels or replaces them.
ValoriTesto preparaTesto(const QString& nome, const QStringList& specifiche,
                         const QStringList& campi) {
    ValoriTesto v;
    // One object enables the position fields and takes the singular caption.
    const bool uno = specifiche.size() == 1;
    const QString& s = specifiche.value(0);
    v.caption = uno ? captionUno(nome) : captionMolti(nome);
    v.cornicCampiVisibile = false;
    v.posizioneAbilitata = uno;
    v.etichettaText2 = QStringLiteral(" Angolo Rotazione ");
    const bool testoLibero = is(nome, "Testo") || is(nome, "Testo Esteso");
    // Images and label arrays carry no font keys.
    if (!is(nome, "Immagine") && !is(nome, "Array Etichette")) carattereDa(specifiche, v);
    v.Text3 = oVari(QStringLiteral("x1="), specifiche);
    v.Text4 = oVari(QStringLiteral("y1="), specifiche);
    v.Text2 = oVari(QStringLiteral("Angolo="), specifiche);
    v.Text8 = oVari(QStringLiteral("NCar="), specifiche);
    if (!uno && !testoLibero) {
        v.Text1 = QStringLiteral("Click su carattere modifica impostazioni");
    }
    // For one object, Text1 holds the text itself; for several, it holds the prompt.
    if (is(nome, "Testo")) {
        if (uno)
            v.Text1 = chiave(QStringLiteral("Testo="), s);
        else
            v.Text1 = QStringLiteral("Click su carattere modifica impostazioni");
        v.Text8 = QStringLiteral("Et");
        v.Text8Abilitato = false;
    } else if (is(nome, "Testo Esteso")) {
        // An extended text keeps its text in Text9. Text2 becomes the line spacing, replacing the
        // angle read above.
        if (uno)
            v.Text9 = chiave(QStringLiteral("Testo="), s);
        else
            v.Text1 = QStringLiteral("Click su carattere modifica impostazioni");
        v.etichettaText2 = QStringLiteral(" Interlinea mm. ");
        v.Text2 = oVari(QStringLiteral("Interlinea="), specifiche);
    } else if (is(nome, "Immagine")) {
        // An image's position and size stay editable even when several images are selected.
        v.posizioneAbilitata = true;
        if (uno) v.Text1 = chiave(QStringLiteral("Percorso="), s);
        v.Text5 = oVari(QStringLiteral("L="), specifiche);
        v.Text6 = oVari(QStringLiteral("H="), specifiche);
        v.Text8 = QStringLiteral("Im");
        v.Text8Abilitato = false;
    } else if (is(nome, "Data Stampa")) {
        v.Text1 = QStringLiteral("Data Stampa");
        v.cornicCampiVisibile = true;
        v.etichettaCampi = QStringLiteral("Formato Data");
        v.suggerimento = QStringLiteral("Data Stampa - Impostare Tipo Carattere, Posizione, etc.");
        v.elencoCombo1 = campi;
        // When the formats differ, "Vari" is added to the choices so that the combo can show it.
        const auto [f, vari] = comune(QStringLiteral("Formato="), specifiche);
        if (vari) v.elencoCombo1 << VARI;
        v.Combo1 = vari ? VARI : f;
    } else if (is(nome, "Array Etichette")) {
        layoutEtichette(v);
        v.posizioneAbilitata = true;
        // Text3 to Text6 are reused for the counts and spacings, replacing the position read
        // above.
        v.Text3 = oVari(QStringLiteral("NX="), specifiche);
        v.Text4 = oVari(QStringLiteral("DX="), specifiche);
        v.Text5 = oVari(QStringLiteral("NY="), specifiche);
        v.Text6 = oVari(QStringLiteral("DY="), specifiche);
    } else if (is(nome, "IdCarcassa")) {
        layoutCarcassa(v);
        if (uno) {
            // The character range is stored in parentheses and shown without them, e.g. "(1,8)"
            // gives "1,8".
            QString r = chiave(QStringLiteral("NCaratteri="), s);
            v.Text1 = r.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        }
    } else if (nome.startsWith(QLatin1String("Riepilogo"))) {
        layoutRiepilogo(v, campi);
        v.Combo2 = oVari(QStringLiteral("IVA="), specifiche);
        // Several summaries hide the fields frame.
        if (!uno) v.cornicCampiVisibile = false;
    } else if (colonna(nome)) {
        layoutColonna(v);
        v.Combo1 = oVari(QStringLiteral("Campo="), specifiche);
        v.elencoCombo1 = campi;
        v.cornicCampiVisibile = uno;
        // Text4 holds the right edge x2= instead of y1=, the row's Y= goes in Text5, and the count
        // moves to Text7, where applicaTesto reads it for columns.
        v.Text4 = oVari(QStringLiteral("x2="), specifiche);
        v.Text5 = oVari(QStringLiteral("Y="), specifiche);
        v.Text6 = oVari(QStringLiteral("DX="), specifiche);
        v.Text7 = oVari(QStringLiteral("NCar="), specifiche);
    } else if (conti(nome)) {
        etichetteCampo(nome, v);
        v.cornicContiVisibile = uno;
        v.etichettaConti = QStringLiteral("Campi ") + dalSettimo(nome);
        v.elencoCombo4 = campi;
        // Campo= holds field, account and sub-account joined by '#'. For example, "Cliente#12#3"
        // fills the three boxes, and missing parts come back empty from value().
        const QStringList parti = chiave(QStringLiteral("Campo="), s).split(QLatin1Char('#'));
        v.Combo4 = parti.value(0);
        v.txtNconto = parti.value(1);
        v.txtNsottoConto = parti.value(2);
    } else {
        // Data fields and delivery-note rows.
        etichetteCampo(nome, v);
        v.cornicCampiVisibile = uno;
        v.elencoCombo1 = campi;
        // A delivery-note row keeps its field under "Rigo=" rather than "Campo=".
        v.Combo1 =
            oVari(is(nome, "Rigo DDTMac") ? QStringLiteral("Rigo=") : QStringLiteral("Campo="),
                  specifiche);
    }
    // With several objects, every kind except images and label arrays shows x1= and y1= again in
    // Text3 and Text4, whatever its branch put there.
    if (!uno) {
        if (!is(nome, "Immagine") && !is(nome, "Array Etichette")) {
            v.Text3 = oVari(QStringLiteral("x1="), specifiche);
            v.Text4 = oVari(QStringLiteral("y1="), specifiche);
        }
    }
    return v;
}

// The barcode type and field are taken from the first object without a "Vari" check. The font is
// read through a scratch ValoriTesto.
ValoriCodBarre preparaCodBarre(const QStringList& specifiche, const QStringList& campi) {
    ValoriCodBarre v;
    const bool uno = specifiche.size() == 1;
    const QString& s = specifiche.value(0);
    v.caption = uno ? captionUno(QStringLiteral("Codice a Barre"))
                    : captionMolti(QStringLiteral("Codice a Barre"));
    v.etichettaCampi = QStringLiteral("Campi Documento");
    v.elencoCombo1 = campi;
    v.Combo2 = chiave(QStringLiteral("TipoCodice="), s);
    v.Combo1 = chiave(QStringLiteral("Campo="), s);
    v.cornicCampiVisibile = uno;
    v.Text3 = oVari(QStringLiteral("x1="), specifiche);
    v.Text4 = oVari(QStringLiteral("y1="), specifiche);
    v.Text2 = oVari(QStringLiteral("Angolo="), specifiche);
    v.Text8 = oVari(QStringLiteral("NCar="), specifiche);
    ValoriTesto t;
    carattereDa(specifiche, t);
    v.carattere = t.carattere;
    v.carattereVari = t.carattereVari;
    return v;
}

// Starts from the values of a "Linea" and adds the grid's keys; only the exact text "SI" ticks a
// line box.
ValoriLinea preparaRighe(const QStringList& specifiche) {
    ValoriLinea v;
    riempiLinea(QStringLiteral("Linea"), specifiche, v);
    const QString& s = specifiche.value(0);
    v.caption = QStringLiteral("Proprietà Impostazioni Righe Selezionate");
    v.righe = chiave(QStringLiteral("NRighexPagina="), s);
    v.altezza = chiave(QStringLiteral("Altezza="), s);
    v.lineeVerticali = chiave(QStringLiteral("Linee Verticali="), s) == QLatin1String("SI");
    v.lineeOrizzontali = chiave(QStringLiteral("Linee Orizzontali="), s) == QLatin1String("SI");
    return v;
}

// The placing caption is set on a copy, so the caller's values keep their own caption. Nothing
// built is reported as ErrChiamataNonValida.
QString specificaTesto(const QString& nome, const ValoriTesto& valori) {
    ValoriTesto v = valori;
    v.caption = captionInserimento(nome);
    const NuovoOggetto n = nuovoOggettoTesto(v);
    if (n.specifica.isEmpty()) throw Errore(ErrChiamataNonValida);
    return n.specifica;
}

// The size is written with two decimals and grouping. The colour is grouped only for the kinds
// coloreRaggruppato accepts, otherwise it is plain digits.
void scriviCarattere(const QString& nome, const platform::FontChoice& f, QString& s) {
    s = sostituisciCampo(s, QStringLiteral("Carattere="), f.name);
    s = sostituisciCampo(s, QStringLiteral("Altezza="),
                         vb::Format(f.size, QStringLiteral("#,##0.00")));
    s = sostituisciCampo(s, QStringLiteral("Col="),
                         coloreRaggruppato(nome)
                             ? vb::Format(double(f.color), QStringLiteral("#,##0"))
                             : QString::number(f.color));
    s = sostituisciCampo(s, QStringLiteral("Grassetto="), vf(f.bold));
    s = sostituisciCampo(s, QStringLiteral("Sottolineato="), vf(f.underline));
    s = sostituisciCampo(s, QStringLiteral("Barrato="), vf(f.strikeout));
    s = sostituisciCampo(s, QStringLiteral("Corsivo="), vf(f.italic));
}

// Surrounding spaces are trimmed first. An empty value counts as known, so callers check emptiness
// separately.
bool noto(const QString& valore) {
    return T(valore) != VARI;
}

// Writes back only what the dialog settled for several objects: a field left blank or reading
// "Vari" keeps each object's own value.
QString applicaTesto(const QString& nome, QString s, const ValoriTesto& v) {
    if (is(nome, "Immagine")) {
        // Each typed size or position; one reading "Vari" stays as it was.
        const std::pair<const char*, const QString*> campi[] = {
            {"x1=", &v.Text3}, {"y1=", &v.Text4}, {"L=", &v.Text5}, {"H=", &v.Text6}};
        // An image value is written only when it is numeric, reformatted to three decimals; other
        // input is ignored.
        for (const auto& [k, t] : campi)
            if (noto(*t) && vb::IsNumeric(T(*t)))
                s = sostituisciCampo(s, QLatin1String(k), tre(vb::CDbl(T(*t))));
        return s;
    }
    if (is(nome, "Array Etichette")) {
        const std::pair<const char*, const QString*> campi[] = {
            {"NX=", &v.Text3}, {"DX=", &v.Text4}, {"NY=", &v.Text5}, {"DY=", &v.Text6}};
        // Label array counts and spacings are written trimmed, as typed, with no numeric check.
        for (const auto& [k, t] : campi)
            if (noto(*t) && !T(*t).isEmpty()) s = sostituisciCampo(s, QLatin1String(k), T(*t));
        return s;
    }
    // Text2 is the line spacing for an extended text and the angle for every other kind, matching
    // how preparaTesto filled it.
    if (noto(v.Text2) && !T(v.Text2).isEmpty())
        s = sostituisciCampo(
            s, is(nome, "Testo Esteso") ? QStringLiteral("Interlinea=") : QStringLiteral("Angolo="),
            T(v.Text2));
    if (!v.carattereVari) scriviCarattere(nome, v.carattere, s);
    if (!v.sfondoVari) {
        s = sostituisciCampo(s, QStringLiteral("Opaco="), vf(v.opaco));
        // When the object is not opaque, its background colour is written as 0.
        s = sostituisciCampo(s, QStringLiteral("ColoreOpaco="),
                             v.opaco ? QString::number(v.coloreOpaco) : QStringLiteral("0"));
    }
    // Only these kinds carry a character count.
    const bool nCar = is(nome, "Data Stampa") || is(nome, "Testo Esteso") ||
                      nome.startsWith(QLatin1String("Campo")) ||
                      nome.startsWith(QLatin1String("Riepilogo")) || is(nome, "Rigo DDTMac");
    // A column field's count is its own field.
    const QString& n = colonna(nome) ? v.Text7 : v.Text8;
    if (nCar && noto(n) && !T(n).isEmpty()) s = sostituisciCampo(s, QStringLiteral("NCar="), T(n));
    // Only "Data Stampa" has a format, taken from Combo1.
    if (is(nome, "Data Stampa") && noto(v.Combo1) && !T(v.Combo1).isEmpty())
        s = sostituisciCampo(s, QStringLiteral("Formato="), v.Combo1);
    return s;
}

}  // namespace

// --- Register ---------------------------------------------------------------------------

void ClsOggettiModello::setNumCampi(int16_t n) {
    // A negative count means no fields. The list is cut or padded with empty strings to match.
    const int k = std::max<int>(0, n);
    while (campi.size() > k) campi.removeLast();
    while (campi.size() < k) campi.append(QString());
}

QString ClsOggettiModello::CampiOggetto(int n) const {
    // Indices start at 1; an index out of range yields an empty string rather than an error.
    return n >= 1 && n <= campi.size() ? campi[n - 1] : QString();
}

void ClsOggettiModello::setCampiOggetto(int n, const QString& valore) {
    // 0, negatives and indices above the int16 range throw ErrIndice. A larger index grows the
    // list: setting 5 on an empty register gives five fields, four of them empty.
    if (n < 1 || n > std::numeric_limits<int16_t>::max()) throw Errore(ErrIndice);
    if (n > campi.size()) setNumCampi(int16_t(n));
    campi[n - 1] = valore;
}

// Joins the non-empty fields of every entry registered under the name, in register order, keeping
// duplicates. A null register gives an empty list.
QStringList campiRegistrati(const TipiObjModel* tipi, const QString& nome) {
    QStringList r;
    if (!tipi) return r;
    for (const ClsOggettiModello& t : *tipi) {
        if (t.nomeOggetto != nome) continue;
        for (int i = 1; i <= t.numCampi(); ++i)
            if (!t.CampiOggetto(i).isEmpty()) r << t.CampiOggetto(i);
    }
    return r;
}

// Each name appears once, in the order it was first registered.
QStringList nomiRegistrati(const TipiObjModel* tipi) {
    QStringList r;
    if (!tipi) return r;
    for (const ClsOggettiModello& t : *tipi)
        if (!r.contains(t.nomeOggetto)) r << t.nomeOggetto;
    return r;
}

QString percorsoTipiUtente() {
    return platform::IniSettingsStore::fileFor(QStringLiteral("VelmoraOggettiModello"));
}

// Reads sections "[name]" followed by "N=field" lines; ';' and '#' start comments. For example,
// "[Campo Cliente]", "1=Nome", "3=Città" give one type with fields "Nome", "" and "Città". Returns
// the count of sections added. An unopenable file returns 0 and adds nothing.
int caricaTipiDaIni(TipiObjModel& tipi, const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return 0;
    QTextStream in(&f);
    int n = 0;
    ClsOggettiModello* corrente = nullptr;
    while (!in.atEnd()) {
        const QString riga = in.readLine().trimmed();
        if (riga.isEmpty() || riga.startsWith(QLatin1Char(';')) ||
            riga.startsWith(QLatin1Char('#')))
            continue;
        if (riga.startsWith(QLatin1Char('[')) && riga.endsWith(QLatin1Char(']'))) {
            const QString nome = riga.mid(1, riga.size() - 2).trimmed();
            // An empty "[]" leaves no current type, so the key lines after it are skipped until
            // the next section.
            corrente = nullptr;
            if (nome.isEmpty()) continue;
            ClsOggettiModello t;
            t.nomeOggetto = nome;
            tipi.append(t);
            // The pointer is taken again after each append, since appending to tipi may move its
            // elements.
            corrente = &tipi.last();
            ++n;
            continue;
        }
        const qsizetype uguale = riga.indexOf(QLatin1Char('='));
        // Skips lines with no '=' or a leading '=', and key lines before any section.
        if (!corrente || uguale <= 0) continue;
        bool ok = false;
        const int k = riga.left(uguale).trimmed().toInt(&ok);
        // Numbered keys only, within the range of a field index.
        if (!ok || k < 1 || k > 1000) continue;
        // The value is trimmed, and a repeated key overwrites the earlier one.
        corrente->setCampiOggetto(k, riga.mid(uguale + 1).trimmed());
    }
    return n;
}

// Fields are matched by prefix, so "Col=" does not match "ColCamp=". For example, with key
// "Campitura=" and value "3", "Col=0|Campitura=1|Campitura=X|" becomes
// "Col=0|Campitura=3|Campitura=X|". A missing key is appended: "a|b" with "Col=" and "5" gives
// "a|b|Col=5|", and an empty spec gives "|Col=5|".
QString sostituisciCampo(const QString& spec, const QString& k, const QString& valore) {
    QStringList campi = spec.split(QLatin1Char('|'));
    // Every field equal to the first one of the key: a picture fill repeats
    // "Campitura=" with another value, which stays.
    std::optional<QString> vecchio;
    for (QString& c : campi) {
        if (!c.startsWith(k)) continue;
        if (!vecchio) vecchio = c;
        if (c == *vecchio) c = k + valore;
    }
    const bool trovato = vecchio.has_value();
    if (trovato) return campi.join(QLatin1Char('|'));
    QString s = spec;
    if (!s.endsWith(QLatin1Char('|'))) s += QLatin1Char('|');
    return s + k + valore + QLatin1Char('|');
}

QList<VoceListaDB> vociListaDB(const ClsPagina::Collezione& comandi) {
    QList<VoceListaDB> r;
    for (qsizetype i = 0; i < comandi.size(); ++i) {
        const ComandoPtr& c = comandi[i];
        if (!c || c->NomeComando == nomeNewPage()) continue;
        // The first value is the command's page index; the second counts listed entries only. For
        // example, [A, new page, B] gives (0,"1",A) and (2,"2",B).
        r.append({int32_t(i), QString::number(r.size() + 1), T(c->NomeComando),
                  T(c->StringaComando), T(c->StatoComando)});
    }
    return r;
}

// --- Properties --------------------------------------------------------------------------

namespace proprieta {

std::optional<Valori> prepara(const QString& nome, const QStringList& specifiche,
                              const QStringList& campi) {
    // No objects, and any kind matched by none of the tests below, give no dialog.
    if (specifiche.isEmpty()) return std::nullopt;
    // Tested before genereLinea, which also accepts this name.
    if (is(nome, "Impostazioni Righe")) return Valori(preparaRighe(specifiche));
    if (genereLinea(nome)) {
        ValoriLinea v;
        riempiLinea(nome, specifiche, v);
        return Valori(v);
    }
    if (genereSuperficie(nome)) {
        ValoriSuperficie v;
        riempiSuperficie(nome, specifiche, v);
        return Valori(v);
    }
    // Tested before the model object names, so a barcode gets its own dialog whether or not it is
    // listed there.
    if (is(nome, "Codice a Barre")) return Valori(preparaCodBarre(specifiche, campi));
    if (is(nome, "Testo") || is(nome, "Testo Esteso") || is(nome, "Immagine") ||
        modifiche::nomiOggettiModello().contains(nome))
        return Valori(preparaTesto(nome, specifiche, campi));
    return std::nullopt;
}

// Rebuilds the whole specification of one object from the dialog's values, checking the vertices
// first.
QString specificaUno(const QString& nome, const Valori& valori) {
    if (const auto* v = std::get_if<ValoriLinea>(&valori)) {
        TipoOggettoLinea t = TipoOggettoLinea::Linea;
        if (is(nome, "Arco")) t = TipoOggettoLinea::Arco;
        if (is(nome, "Polilinea")) t = TipoOggettoLinea::Polilinea;
        if (is(nome, "Impostazioni Righe")) t = TipoOggettoLinea::Righe;
        // Rows count only where both X and Y exist, so a polyline needs at least two complete
        // rows.
        if (t == TipoOggettoLinea::Polilinea &&
            std::min(v->verticiX.size(), v->verticiY.size()) < 2)
            throw Errore(ErrChiamataNonValida, QStringLiteral("Inserire almeno 2 Vertici."));
        return specificaLinea(*v, t);
    }
    if (const auto* v = std::get_if<ValoriSuperficie>(&valori)) {
        const auto righe = std::min(v->verticiX.size(), v->verticiY.size());
        TipoOggettoSuperficie t = TipoOggettoSuperficie::Superficie;
        if (is(nome, "Rettangolo")) t = TipoOggettoSuperficie::Rettangolo;
        if (is(nome, "Cerchio")) t = TipoOggettoSuperficie::Cerchio;
        // A rectangle is four corners and a surface at least three vertices.
        if (t == TipoOggettoSuperficie::Rettangolo && righe != 4)
            throw Errore(ErrChiamataNonValida,
                         QStringLiteral(
                             "Inserire le Coordinate di tutti e quattro i Vertici del Rettangolo"));
        if (t == TipoOggettoSuperficie::Superficie && righe < 3)
            throw Errore(ErrChiamataNonValida, QStringLiteral("Inserire almeno 3 Vertici."));
        // Each X and Y within the counted rows must be numeric after trimming, except the circle's
        // second X. Any other failure throws ErrTipo.
        for (const QStringList* l : {&v->verticiX, &v->verticiY})
            for (qsizetype i = 0; i < righe; ++i)
                if (!(t == TipoOggettoSuperficie::Cerchio && l == &v->verticiX && i == 1) &&
                    !vb::IsNumeric(T(l->at(i))))
                    throw Errore(ErrTipo, descrizioneErrore(ErrTipo));
        return specificaSuperficie(*v, t);
    }
    if (const auto* v = std::get_if<ValoriTesto>(&valori)) return specificaTesto(nome, *v);
    if (const auto* v = std::get_if<ValoriCodBarre>(&valori)) return specificaCodBarre(*v);
    return {};
}

QString applicaMolti(const QString& nome, const QString& spec, const Valori& valori) {
    QString s = spec;
    // Shared by lines and surfaces: colour, thickness when typed and known, and style mapped
    // through tipoContDaStile, each only when not "Vari".
    auto contorno = [&](uint32_t col, bool colVari, const QString& sp, bool spVari, int stile,
                        bool stileVari) {
        if (!colVari) s = sostituisciCampo(s, QStringLiteral("Col="), QString::number(col));
        if (!spVari && !T(sp).isEmpty() && noto(sp))
            s = sostituisciCampo(s, QStringLiteral("SpesCont="), T(sp));
        if (!stileVari)
            s = sostituisciCampo(s, QStringLiteral("TipoCont="),
                                 QString::number(tipoContDaStile(stile)));
    };
    if (const auto* v = std::get_if<ValoriLinea>(&valori)) {
        contorno(v->colore, v->coloreVari, v->spessore, v->spessoreVari, v->stile, v->stileVari);
        return s;
    }
    if (const auto* v = std::get_if<ValoriSuperficie>(&valori)) {
        contorno(v->colore, v->coloreVari, v->spessore, v->spessoreVari, v->stile, v->stileVari);
        // Fill values outside 0 to 8 leave the fill untouched. A picture fill (8) stays only on a
        // Superficie, together with its brush; other kinds get 7, e.g. a Rettangolo set to 8
        // stores "Campitura=7" and no "hBrush=".
        if (!v->campituraVari && v->campitura >= 0 && v->campitura <= 8) {
            const bool immagine = v->campitura == 8 && is(nome, "Superficie");
            s = sostituisciCampo(
                s, QStringLiteral("Campitura="),
                QString::number(v->campitura == 8 && !immagine ? 7 : v->campitura));
            if (immagine)
                s = sostituisciCampo(s, QStringLiteral("hBrush="), QString::number(v->hBrush));
        }
        if (!v->coloreCampituraVari)
            s = sostituisciCampo(s, QStringLiteral("ColCamp="),
                                 QString::number(v->coloreCampitura));
        return s;
    }
    if (const auto* v = std::get_if<ValoriTesto>(&valori)) return applicaTesto(nome, s, *v);
    // For barcodes, only the angle, font and count are applied to several objects.
    if (const auto* v = std::get_if<ValoriCodBarre>(&valori)) {
        if (noto(v->Text2) && !T(v->Text2).isEmpty())
            s = sostituisciCampo(s, QStringLiteral("Angolo="), T(v->Text2));
        if (!v->carattereVari) scriviCarattere(nome, v->carattere, s);
        if (noto(v->Text8) && !T(v->Text8).isEmpty())
            s = sostituisciCampo(s, QStringLiteral("NCar="), T(v->Text8));
        return s;
    }
    return s;
}

}  // namespace proprieta

// --- Placing model objects ----------------------------------------------------------------

std::optional<proprieta::Valori> dialogoInserimento(const QString& nome, double xx, double yy,
                                                    const QStringList& campi) {
    // The clicked point, written with three decimals, becomes the new object's position.
    const QString x = tre(xx), y = tre(yy);
    // Every grid variant whose name starts with "Impostazioni Righe" opens the line dialog with 20
    // rows, vertical lines ticked, style 3 and the colour number set here.
    if (nome.startsWith(QLatin1String("Impostazioni Righe"))) {
        ValoriLinea v;
        v.caption = QStringLiteral("Inserisci ") + nome;
        v.colore = 16711680;
        v.stile = 3;
        v.lineeVerticali = true;
        v.righe = QStringLiteral("20");
        return proprieta::Valori(v);
    }
    if (is(nome, "Codice a Barre")) {
        ValoriCodBarre v;
        v.caption = QStringLiteral("Inserisci Codice a Barre");
        v.etichettaCampi = QStringLiteral("Campi Documento");
        v.elencoCombo1 = campi;
        v.Combo2 = QStringLiteral(" ");
        v.Text3 = x;
        v.Text4 = y;
        return proprieta::Valori(v);
    }
    ValoriTesto v;
    v.caption = QStringLiteral("Inserisci ") + nome;
    v.cornicCampiVisibile = true;
    v.elencoCombo1 = campi;
    v.Text3 = x;
    v.Text4 = y;
    v.etichettaText2 = QStringLiteral(" Angolo Rotazione ");
    if (is(nome, "Array Etichette")) {
        layoutEtichette(v);
        // A new label array starts with two labels each way, 100 apart.
        v.Text3 = QStringLiteral("2");
        v.Text4 = QStringLiteral("100");
        v.Text5 = QStringLiteral("2");
        v.Text6 = QStringLiteral("100");
    } else if (nome.startsWith(QLatin1String("Riepilogo"))) {
        layoutRiepilogo(v, campi);
    } else if (colonna(nome)) {
        layoutColonna(v);
        // The column's right edge starts 20 to the right of the click, e.g. xx 10 gives "30.000";
        // the offset starts at 1.
        v.Text4 = tre(xx + 20);
        v.Text5 = y;
        v.Text6 = QStringLiteral("1");
    } else if (is(nome, "IdCarcassa")) {
        v.caption = QStringLiteral("Inserisci Identificativo Carcassa");
        layoutCarcassa(v);
        v.Text1 = QStringLiteral("1,8");
    } else if (is(nome, "Data Stampa")) {
        v.suggerimento = QStringLiteral("Data Stampa - Impostare Tipo Carattere, Posizione, etc.");
        v.etichettaCampi = QStringLiteral("Formato Data");
        v.Text1 = QStringLiteral("Data Stampa");
    } else if (conti(nome)) {
        etichetteCampo(nome, v);
        v.cornicCampiVisibile = false;
        v.cornicContiVisibile = true;
        v.etichettaConti = QStringLiteral("Campi ") + dalSettimo(nome);
        v.elencoCombo4 = campi;
    } else if (is(nome, "Campo Rigo DDTMac") || is(nome, "Rigo DDTMac")) {
        v.caption = QStringLiteral("Inserisci Campo Rigo DDTMac");
        // Both row names are placed with the labels of "Rigo DDTMac".
        etichetteCampo(QStringLiteral("Rigo DDTMac"), v);
    } else if (nome.startsWith(QLatin1String("Campo"))) {
        etichetteCampo(nome, v);
        if (is(nome, "Campo Aziende di Provenienza"))
            v.caption = QStringLiteral("Inserisci Campo Azienda di Provenienza");
    } else {
        // A kind matched by none of the branches above cannot be placed.
        return std::nullopt;
    }
    // When nothing else fills Text1, the hint is shown there.
    if (!v.suggerimento.isEmpty() && v.Text1.isEmpty()) v.Text1 = v.suggerimento;
    return proprieta::Valori(v);
}

EsitoDialogo apriDialogo(clsModStampa& job, proprieta::Valori& valori) {
    const ContestoDialogo ctx = contestoDelLavoro(job);
    DialoghiDesigner& d = job.dialoghi();
    // The last branch serves the fourth alternative, ValoriCodBarre. Each dialog may change
    // `valori` in place.
    const EsitoDialogo e = std::visit(
        [&](auto& v) -> EsitoDialogo {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, ValoriLinea>)
                return d.tipoLinea(ctx, v);
            else if constexpr (std::is_same_v<V, ValoriSuperficie>)
                return d.tipoSuperficie(ctx, v);
            else if constexpr (std::is_same_v<V, ValoriTesto>)
                return d.tipoTesto(ctx, v);
            else
                return d.tipoCodBarre(ctx, v);
        },
        valori);
    // A copy of the confirmed values is stored on the job; proprietaDiUno is true only for the
    // single-object action.
    if (e.azione == EsitoDialogo::ProprietaOggetto || e.azione == EsitoDialogo::ProprietaOggetti) {
        job.proprietaConfermate = valori;
        job.proprietaDiUno = e.azione == EsitoDialogo::ProprietaOggetto;
    }
    return e;
}

namespace {

ClsPagina::Collezione* paginaMostrata(clsModStampa& job) {
    // nPagCorr counts from 1. The result points into the shown page's commands and is null when
    // there are no pages or the number is out of range.
    const int32_t n = job.stato().nPagCorr;
    const QList<PaginaPtr>* pagine = job.Pagine();
    if (!pagine || n < 1 || n > pagine->size()) return nullptr;
    return &(*pagine)[n - 1]->Comandi();
}

// The field list of a kind; fields registered as "Commesse" come from "Elenco_Commesse".
QStringList campiDi(const clsModStampa& job, const QString& nome) {
    // A kind registered with exactly the one field "Commesse" takes the fields of
    // "Elenco_Commesse". A "Rigo DDTMac" with no fields falls back to those of "Campo Rigo
    // DDTMac".
    QStringList c = campiRegistrati(job.tipoObjModel.get(), nome);
    if (c == QStringList{QStringLiteral("Commesse")})
        c = campiRegistrati(job.tipoObjModel.get(), QStringLiteral("Elenco_Commesse"));
    if (is(nome, "Rigo DDTMac") && c.isEmpty())
        c = campiRegistrati(job.tipoObjModel.get(), QStringLiteral("Campo Rigo DDTMac"));
    return c;
}

void riporta(clsModStampa& job, const Errore& e, const QString& titolo) {
    // When the error carries no text, its number's standard description is shown.
    job.prompter().message(
        e.descrizione().isEmpty() ? descrizioneErrore(e.numero()) : e.descrizione(),
        platform::vbOKOnly | platform::vbExclamation, titolo);
}

// The kinds "Proprietà Oggetto" visits: drawing kinds in the edits' order, then
// the registered types, then every other model object.
QStringList generiProprieta(const clsModStampa& job) {
    QStringList r = {
        QStringLiteral("Superficie"), QStringLiteral("Cerchio"),      QStringLiteral("Rettangolo"),
        QStringLiteral("Polilinea"),  QStringLiteral("Arco"),         QStringLiteral("Linea"),
        QStringLiteral("Testo"),      QStringLiteral("Testo Esteso"), QStringLiteral("Immagine")};
    const QList<QString>& modello = modifiche::nomiOggettiModello();
    // Registered names are taken only when they are model objects, in register order, ahead of the
    // rest of the model list.
    for (const QString& n : nomiRegistrati(job.tipoObjModel.get()))
        if (modello.contains(n) && !r.contains(n)) r << n;
    for (const QString& n : modello)
        if (!r.contains(n)) r << n;
    return r;
}

}  // namespace

bool proprietaComando(clsModStampa& job, int indice) {
    ClsPagina::Collezione* comandi = paginaMostrata(job);
    // Returns false for a missing page, an index out of range or a null command, and later for a
    // kind with no dialog.
    if (!comandi || indice < 0 || indice >= comandi->size() || !(*comandi)[indice]) return false;
    // The shared pointer keeps the command alive for the whole dialog.
    const ComandoPtr c = (*comandi)[indice];
    const QString statoPrima = c->StatoComando;
    std::optional<proprieta::Valori> v;
    try {
        v = proprieta::prepara(c->NomeComando, {c->StringaComando}, campiDi(job, c->NomeComando));
    } catch (const Errore& err) {
        riporta(job, err, QStringLiteral("Proprietà Oggetto"));
        return false;
    }
    if (!v) return false;
    // The command is marked selected while its dialog is open, and its earlier state is put back
    // afterwards whatever the dialog did.
    c->StatoComando = SELEZIONATO;
    const EsitoDialogo e = apriDialogo(job, *v);
    if (e.azione == EsitoDialogo::ProprietaOggetto || e.azione == EsitoDialogo::ProprietaOggetti) {
        try {
            // On failure the error is shown and the command keeps its old specification.
            c->StringaComando = proprieta::specificaUno(c->NomeComando, *v);
        } catch (const Errore& err) {
            riporta(job, err, QStringLiteral("Proprietà Oggetto"));
        }
    }
    c->StatoComando = statoPrima;
    return true;
}

void proprietaSelezionati(clsModStampa& job) {
    ClsPagina::Collezione* comandi = paginaMostrata(job);
    // With no shown page, ErrIndice is thrown.
    if (!comandi) throw Errore(ErrIndice, descrizioneErrore(ErrIndice));
    for (const QString& nome : generiProprieta(job)) {
        QList<ComandoPtr> scelti;
        // One dialog per kind covers every selected command of that kind on the page, in page
        // order.
        for (const ComandoPtr& c : *comandi)
            if (c && c->NomeComando == nome && c->StatoComando == SELEZIONATO) scelti << c;
        if (scelti.isEmpty()) continue;
        QStringList specifiche;
        for (const ComandoPtr& c : scelti) specifiche << c->StringaComando;
        std::optional<proprieta::Valori> v;
        try {
            v = proprieta::prepara(nome, specifiche, campiDi(job, nome));
        } catch (const Errore& err) {
            // An object that cannot be read is told and its kind left as it was.
            riporta(job, err, QStringLiteral("Proprietà Oggetto"));
            continue;
        }
        if (!v) continue;
        const EsitoDialogo e = apriDialogo(job, *v);
        if (e.azione != EsitoDialogo::ProprietaOggetto &&
            e.azione != EsitoDialogo::ProprietaOggetti)
            continue;
        try {
            // One object gets a rebuilt specification; several get only the fields the dialog
            // settled.
            if (scelti.size() == 1) {
                scelti[0]->StringaComando = proprieta::specificaUno(nome, *v);
            } else {
                for (const ComandoPtr& c : scelti)
                    c->StringaComando = proprieta::applicaMolti(nome, c->StringaComando, *v);
            }
        } catch (const Errore& err) {
            // When several objects are applied, those already rewritten before an error keep the
            // change.
            riporta(job, err, QStringLiteral("Proprietà Oggetto"));
        }
    }
}

// --- The job's members ----------------------------------------------------------------------

void clsModStampa::CaricaObjModel(const QString& nomeOggetto, const QStringList& CampiObject) {
    // The register exists only while the document is in print preview.
    if (!tipoObjModel)
        throw Errore(ErrOggetto, QStringLiteral("Il documento non è in Anteprima di Stampa"));
    // Entry 0 of CampiObject is skipped, and entries 1 on become fields 1 on. A list over the
    // int16 range throws ErrOverflow.
    if (CampiObject.size() - 1 > std::numeric_limits<int16_t>::max()) throw Errore(ErrOverflow);
    ClsOggettiModello t;
    t.nomeOggetto = nomeOggetto;
    // An empty list gives a type with no fields.
    t.setNumCampi(int16_t(std::max<qsizetype>(0, CampiObject.size() - 1)));
    for (int i = 1; i < CampiObject.size(); ++i)
        if (!CampiObject[i].isEmpty()) t.setCampiOggetto(i, CampiObject[i]);
    // Appended even when the name is already registered, so campiRegistrati joins both lists.
    tipoObjModel->append(t);
}

void clsModStampa::Aggiungi_ObjModel(const QString& NomeObj, double xx, double yy) {
    const QString q = QStringLiteral("\"");
    // Column fields and row grids are refused, with a beep and a message, in a model of more than
    // one page.
    if ((NomeObj.startsWith(QLatin1String("Campo Colonna")) ||
         NomeObj.startsWith(QLatin1String("Impostazioni Righe"))) &&
        PagineTotAnteprima() > 1) {
        prompter().beep();
        prompter().message(QStringLiteral("Impossibile Inserire l'Oggetto ") + q + NomeObj + q +
                               QStringLiteral(" in un Modello costituito da più pagine"),
                           platform::vbOKOnly, titoloLibreria());
        return;
    }
    // The three row grids are recorded under one name: one grid per page.
    const QString registrato = NomeObj.startsWith(QLatin1String("Impostazioni Righe"))
                                   ? QStringLiteral("Impostazioni Righe")
                                   : NomeObj;
    // Label arrays and grids can be placed only once per model, checked under the registered name.
    if ((is(NomeObj, "Array Etichette") || registrato != NomeObj ||
         is(NomeObj, "Impostazioni Righe")) &&
        esisteObj(registrato)) {
        prompter().beep();
        prompter().message(QStringLiteral("L'Oggetto ") + q + NomeObj + q +
                               QStringLiteral(" è stato già inserito, se si desidera, è possibile "
                                              "modificare lo stesso."),
                           platform::vbOKOnly, titoloLibreria());
        return;
    }
    std::optional<proprieta::Valori> v =
        dialogoInserimento(NomeObj, xx, yy, campiDi(*this, NomeObj));
    // No dialog for a kind dialogoInserimento does not know.
    if (!v) return;
    // The dialog's result is not used here; apriDialogo has already stored confirmed values on the
    // job.
    apriDialogo(*this, *v);
}

QList<VoceListaDB> clsModStampa::riempiListaDB() {
    QList<VoceListaDB> voci;
    // With no shown page, the list is empty. The callback is called only when set, and the list is
    // returned either way.
    if (const ClsPagina::Collezione* comandi = paginaMostrata(*this)) voci = vociListaDB(*comandi);
    if (mostraListaDB) mostraListaDB(voci);
    return voci;
}

bool clsModStampa::avviaModifica_oneObjModelDis(const QString& NomeObj, const QString& Specifica) {
    const ClsPagina::Collezione* comandi = paginaMostrata(*this);
    if (!comandi) return false;
    for (qsizetype i = 0; i < comandi->size(); ++i) {
        const ComandoPtr& c = (*comandi)[i];
        // The first command equal in both name and specification opens its dialog; false when none
        // matches.
        if (c && c->NomeComando == NomeObj && c->StringaComando == Specifica)
            return proprietaComando(*this, int(i));
    }
    return false;
}

void clsModStampa::set_tipoOggetto(const QString& nomeOggetto) {
    ClsPagina::Collezione* comandi = paginaMostrata(*this);
    // The fields of a dialog for several objects are no specification of one.
    if (!comandi || !proprietaConfermate || !proprietaDiUno) return;
    for (const ComandoPtr& c : *comandi) {
        if (c && c->NomeComando == nomeOggetto && c->StatoComando == SELEZIONATO) {
            // Only the first selected command of the name is rewritten, and an error from
            // specificaUno reaches the caller.
            c->StringaComando = proprieta::specificaUno(nomeOggetto, *proprietaConfermate);
            return;
        }
    }
}

void clsModStampa::set_tipoOggetti(const QString& nomeOggetto) {
    ClsPagina::Collezione* comandi = paginaMostrata(*this);
    if (!comandi || !proprietaConfermate) return;
    // Every selected command of the name gets the confirmed values. This runs even after a
    // single-object dialog, unlike set_tipoOggetto.
    for (const ComandoPtr& c : *comandi)
        if (c && c->NomeComando == nomeOggetto && c->StatoComando == SELEZIONATO)
            c->StringaComando =
                proprieta::applicaMolti(nomeOggetto, c->StringaComando, *proprietaConfermate);
}

}  // namespace velmora
