// The window's side of the snow and wind calculators: each use loads a fresh
// dialog from the parameter sets, and "Applica" hands its results back here.

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "SettingsStore.h"
#include "VbConv.h"
#include "sovraccarichi.h"
#include "sovrcar_neve.h"
#include "sovrcar_vento.h"

namespace {

// The edition last chosen in a calculator is the user's default for new analyses.
const QString kApp = QStringLiteral("Tessaro");
const QString kSection = QStringLiteral("Sovraccarichi");
// Both calculators save the chosen edition under this key and ImpostaCarNeve reads it back, so
// snow and wind share one default edition.
const QString kNormaKey = QStringLiteral("NormaCarichiClimatici");

// normFromCode gives no value for an empty or unrecognised code, and DM2008 is used then, so every
// loaded calculator gets a definite edition.
climate::Norm normaDi(const QString& code) {
    return climate::normFromCode(code).value_or(climate::Norm::DM2008);
}

}  // namespace

// Only fills the fields from parNeve and computes; callers read the results from the dialog's
// fields or its handBack. The edition and the place are set before Calcola_qs so the computation
// uses them.
void sovraccarichi::caricaNeve(sovrcar_neve& dlg) {
    dlg.Text7->setText(parNeve.hslm);
    dlg.Text3->setText(parNeve.ce);
    dlg.Text4->setText(parNeve.ct);
    dlg.Text5->setText(parNeve.mu);
    // Slope 0 derives the shape coefficient again, as every fresh dialog does.
    dlg.Text9->setText(QStringLiteral("0"));
    const QString z = parNeve.zona.trimmed();
    // "I" and "Ia" both select Option1. Any other text, including an empty one, selects Option3,
    // which ricalcolaNeve then stores as "III".
    if (z == QLatin1String("I") || z == QLatin1String("Ia"))
        dlg.Option1->setChecked(true);
    else if (z == QLatin1String("Im"))
        dlg.Option9->setChecked(true);
    else if (z == QLatin1String("II"))
        dlg.Option2->setChecked(true);
    else
        dlg.Option3->setChecked(true);
    // Two pitches only when the text parses as exactly 2; "1", "" or "abc" all select the single
    // pitch, Option6.
    const bool dueFalde = vb::IsNumeric(parNeve.nFalde) && vb::CDbl(parNeve.nFalde) == 2.0;
    (dueFalde ? dlg.Option7 : dlg.Option6)->setChecked(true);
    // Only a parapet of 1 ticks Option4; any other value leaves the dialog's own default.
    if (parNeve.parapetto == 1) dlg.Option4->setChecked(true);
    dlg.setNorm(normaDi(parNeve.norma));
    dlg.setPlaceText(parNeve.luogo);
    dlg.Calcola_qs();
}

// The zone is matched as text after trimming: " 3 " selects OptZona[3], but "03" matches no button
// and leaves the dialog's default. The roughness class must equal a button's caption exactly. The
// altitude comes from dati.QuotaSlm, not from the wind set.
void sovraccarichi::caricaVento(sovrcar_vento& dlg) {
    const QString zona = parVento.zona.trimmed();
    for (int k = 1; k <= 9; ++k)
        if (QString::number(k) == zona) dlg.OptZona[k]->setChecked(true);
    for (int k = 1; k <= 4; ++k)
        if (dlg.OptClasse[k]->text() == parVento.classe) dlg.OptClasse[k]->setChecked(true);
    dlg.Text7->setText(vb::CStr(dati.QuotaSlm));
    dlg.Text4->setText(parVento.distanza);
    dlg.Text3->setText(parVento.altezza);
    dlg.Text5->setText(parVento.ct);
    dlg.Text15->setText(parVento.cd);
    dlg.Text16->setText(parVento.cp);
    dlg.setNorm(normaDi(parVento.norma));
    dlg.Text17->setText(parVento.tr);
    dlg.setPlaceText(parVento.luogo, false);
    dlg.Calcola_P();
}

// Copies the record into parNeve and computes the load without showing the dialog. A stored
// edition is taken only when recognised, and it goes into both sets.
void sovraccarichi::ImpostaCarNeve() {
    const DatiAnalisi& d = dati;
    // A new analysis follows the edition the user chose last.
    const QString norma = settings.get(kApp, kSection, kNormaKey);
    if (climate::normFromCode(norma)) parNeve.norma = parVento.norma = norma;
    parNeve.hslm = vb::CStr(d.QuotaSlm);
    parNeve.mu = vb::CStr(d.MuNeve);
    parNeve.ce = vb::CStr(d.CeNeve);
    parNeve.ct = vb::CStr(d.CtNeve);
    parNeve.zona = d.ZonaNeve;
    // The count goes through double to text, e.g. 2 becomes "2", which caricaNeve's two-pitch test
    // accepts.
    parNeve.nFalde = vb::CStr(static_cast<double>(d.NumFalde));
    parNeve.parapetto = d.Parapetto == 1 ? 1 : 0;
    ricalcolaNeve();
}

// Unlike ImpostaCarNeve it leaves the editions alone, and it takes the formula and the load from
// the dialog's Text8 and Text1 rather than its Aux values.
void sovraccarichi::ImpostaCarVento() {
    const DatiAnalisi& d = dati;
    parVento.zona = vb::CStr(static_cast<double>(d.ZonaVento));
    parVento.classe = d.ClasseRugosita;
    parVento.distanza = vb::CStr(d.DistanzaMare);
    parVento.altezza = vb::CStr(d.AltezzaEdificio);
    parVento.categoria = d.CategoriaEsposizione;
    parVento.ce = vb::CStr(d.CeVento);
    parVento.ct = vb::CStr(d.CtVento);
    parVento.cd = vb::CStr(d.CdVento);
    parVento.cp = vb::CStr(d.CpVento);
    sovrcar_vento dlg(dati, prompter, this);
    caricaVento(dlg);
    Text15->setText(dlg.Text8->text());
    Text15->home(false);
    txtCarVento->setText(dlg.Text1->text());
    // The parameters shown beside the load are those it was computed with.
    if (!dlg.Text11->text().isEmpty()) {
        parVento.vb = dlg.Text10->text();
        parVento.categoria = dlg.Text11->text();
        parVento.ce = dlg.Text13->text();
    }
}

// Computes the snow load from the parameter set without showing the dialog,
// and keeps the shape coefficient it was computed with.
void sovraccarichi::ricalcolaNeve() {
    // The dialog is never shown and is destroyed at the end of the method; it serves only as the
    // calculator.
    sovrcar_neve dlg(dati, prompter, this);
    caricaNeve(dlg);
    Text6->setText(dlg.Text8->text());
    Text6->home(false);
    txtCarNeve->setText(dlg.Text1->text());
    // The coefficient and the zone are written back as the dialog used them, so "I" becomes "Ia"
    // and an unrecognised zone becomes "III".
    parNeve.mu = dlg.Text5->text();
    if (dlg.Option1->isChecked())
        parNeve.zona = QStringLiteral("Ia");
    else if (dlg.Option9->isChecked())
        parNeve.zona = QStringLiteral("Im");
    else if (dlg.Option2->isChecked())
        parNeve.zona = QStringLiteral("II");
    else
        parNeve.zona = QStringLiteral("III");
}

// Computes the wind load at the shared altitude without showing the dialog,
// and keeps the altitude-dependent parameters it was computed with.
void sovraccarichi::ricalcolaVento() {
    sovrcar_vento dlg(dati, prompter, this);
    caricaVento(dlg);
    Text15->setText(dlg.FormulaVentoAux);
    Text15->home(false);
    // Two decimals, e.g. 0.8 is shown as 0.80.
    txtCarVento->setText(vb::Format(dlg.CarVentoAux, QStringLiteral("##0.00")));
    if (!dlg.Text11->text().isEmpty()) {
        parVento.vb = dlg.Text10->text();
        parVento.categoria = dlg.Text11->text();
        parVento.ce = dlg.Text13->text();
    }
}

void sovraccarichi::Command7_Click() {
    // Sampled before the dialog so a change of the shared altitude can be detected after the
    // refresh.
    const float quota = dati.QuotaSlm;
    {
        // The braces end the dialog's life before the refresh and the wind recomputation below.
        sovrcar_neve dlg(dati, prompter, this);
        caricaNeve(dlg);
        // When the dialog is cancelled the parameters stay as they were, but the report is still
        // refreshed.
        if (showModal(dlg) == QDialog::Accepted) {
            const SnowHandBack& hb = dlg.handBack;
            Text6->setText(hb.formula);
            Text6->home(false);
            txtCarNeve->setText(hb.value);
            parNeve.hslm = hb.hslm;
            parNeve.zona = hb.zona;
            parNeve.mu = hb.mu;
            parNeve.ce = hb.ce;
            parNeve.ct = hb.ct;
            parNeve.nFalde = vb::CStr(static_cast<double>(hb.nFalde));
            parNeve.parapetto = hb.parapetto == 1 ? 1 : 0;
            parNeve.norma = hb.norma;
            parNeve.luogo = hb.luogo;
            // This becomes the edition that ImpostaCarNeve applies to the next new analysis.
            settings.save(kApp, kSection, kNormaKey, hb.norma);
        }
    }
    ScriviAnalisi();
    if (dati.QuotaSlm != quota) {
        ricalcolaVento();
        // The report shows the wind load of the new altitude at once.
        ScriviAnalisi();
    }
}

void sovraccarichi::Command8_Click() {
    const float quota = dati.QuotaSlm;
    {
        sovrcar_vento dlg(dati, prompter, this);
        caricaVento(dlg);
        if (showModal(dlg) == QDialog::Accepted) {
            const WindHandBack& hb = dlg.handBack;
            Text15->setText(hb.formula);
            Text15->home(false);
            txtCarVento->setText(hb.value);
            // The altitude from the wind dialog goes into the snow set, because the altitude is
            // shared between the two loads.
            parNeve.hslm = hb.hslm;
            parVento.zona = hb.zona;
            parVento.classe = hb.classe;
            parVento.distanza = hb.distanza;
            parVento.altezza = hb.altezza;
            parVento.categoria = hb.categoria;
            parVento.ce = hb.ce;
            parVento.ct = hb.ct;
            parVento.cd = hb.cd;
            parVento.cp = hb.cp;
            parVento.vb = hb.vb;
            parVento.norma = hb.norma;
            parVento.luogo = hb.luogo;
            parVento.tr = hb.tr;
            settings.save(kApp, kSection, kNormaKey, hb.norma);
        }
    }
    ScriviAnalisi();
    // The same check as for snow: a new altitude recomputes the snow load and writes the report
    // again.
    if (dati.QuotaSlm != quota) {
        ricalcolaNeve();
        ScriviAnalisi();
    }
}
