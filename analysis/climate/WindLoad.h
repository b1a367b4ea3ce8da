#pragma once

// Net wind pressure on a building element, § 3.3 of the building code:
// 14/01/2008: vb from zone and altitude, qb = ½ ρ vb²;
// 17/01/2018: vb = vb,0 · ca, vr = vb · cr(TR), qr = ½ ρ vr²;
// then the exposure category and ce(z), P = q ce cp cd.
// Pure functions over the dialog's field texts, shared by the dialog and the command line.

#include <QString>

#include <optional>

#include "Norm.h"

namespace climate {

struct WindZoneRow {
    double vb0;  // m/s
    double a0;   // m
    double ka;   // 1/s (2008)
    double ks;   // altitude coefficient of ca (2018)
};
// Zones 1..9; nothing for any other number.
std::optional<WindZoneRow> windZone(int zone);

struct CategoryRow {
    double kr, z0, zmin;
};
// "I".."V"; anything else (the empty category) gives kr 0, z0 1, zmin 1.
CategoryRow categoryRow(const QString& category);

// Exposure category from zone, roughness class ("A".."D"), distance from the sea (km)
// and altitude (m); empty when the site has none.
QString exposureCategory(int zone, const QString& roughness, double distance, double altitude);
// Reference velocity of the zone at an altitude. Under 2018 the altitude is taken at
// most 1500 m (above it the code asks for local data, never less than at 1500 m).
double referenceVelocity(const WindZoneRow& zone, double altitude, Norm norm);
// Return coefficient cr(TR) of 2018, exactly 1 at 50 years; nothing for TR <= 1.
std::optional<double> returnCoefficient(double tr);
// Above this altitude the code asks for local data.
constexpr double kWindLocalDataAltitude = 1500;
QString windLocalDataNote(Norm norm);

// ce(z) for a category; the height is raised to zmin.
double exposureCoefficient(const QString& category, double height, double ct);

struct WindInputs {
    int zone = 4;
    QString roughness = QStringLiteral("D");
    QString altitude;  // Text7
    QString height;    // Text3
    QString distance;  // Text4
    QString ct;        // Text5
    QString cd;        // Text15
    QString cp;        // Text16
    Norm norm = Norm::DM2008;
    QString tr = QStringLiteral("50");  // return period, years (2018)
};

// The input fields in the order they are checked.
enum class WindField { Altitude, Height, Distance, Ct, Cd, Cp, Tr };
QString windFieldMessage(WindField field);

struct WindResult {
    int zone = 4;
    QString roughness;
    double as = 0, distance = 0, height = 0, ct = 0, cd = 0, cp = 0;
    Norm norm = Norm::DM2008;
    double vb = 0;  // m/s
    double tr = 50, cr = 1;
    double vr = 0;           // m/s: vb · cr (2018), vb (2008)
    bool localData = false;  // above 1500 m
    QString category;
    double ce = 0;
    double qb = 0;       // daN/m²: qb (2008), qr (2018)
    double P = 0;        // daN/m²
    float carVento = 0;  // P as the single CarVentoAux keeps it
    QString formula;     // FormulaVentoAux
    QString text10, text11, text13, text6, text2, text8, text1;
};

struct WindOutcome {
    std::optional<WindField> error;  // the first field that is not a number
    WindResult result;               // only meaningful without an error
};

WindOutcome computeWind(const WindInputs& in);

QString windAltitudeConflictMessage(float quotaSlm);

// General format with the seven significant digits of a single (vb, ce and the
// wind parameter set).
QString generalSingle(double v);

}  // namespace climate
