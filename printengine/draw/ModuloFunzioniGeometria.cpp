/*
 * Plane geometry on float points for the drawing objects. It covers the direction angles, tests of
 * a point on a segment, on an arc or in a window, circles through three points, and the meeting
 * points of lines, segments and circles. It also has window hit tests for each shape kind, built
 * on PuntoInFinestra, IntersezSegmenti and IntersezCerchioSegmento, and perimeters and areas.
 * Vertex lists are read 1-based through a checked helper. Arithmetic runs in double but is rounded
 * to float at fixed steps, which decides where the tolerances and the exact comparisons apply.
 */
#include "ModuloFunzioniGeometria.h"

#include <cmath>
#include <stdexcept>

namespace ModuloFunzioniGeometria {

namespace {

// A k outside 1..v.size() throws std::out_of_range. This also happens when a caller's n claims
// more vertices than the vector holds.
const Punto& vertice(const std::vector<Punto>& v, int k) {  // k is 1-based
    if (k < 1 || k > int(v.size())) throw std::out_of_range("Indice non compreso nell'intervallo");
    return v[size_t(k - 1)];
}

// The angle is the direction from `da` to `a`, measured from the positive x axis. The sine s =
// dy/d goes through asin, written as atan(s/√(1−s²)), to give t in (−π/2, π/2). The signs of dx
// and dy then pick π−t, 3π−t, t or 2π+t. For example, dx=−1, dy=1 gives s≈0.707, t=π/4 and the
// result 3π/4. A zero-length direction gives 0.
double angolo(Punto da, Punto a) {
    const float dx = a.x - da.x;
    const float dy = a.y - da.y;
    const float d = float(std::sqrt(double(dx) * dx + double(dy) * dy));
    if (d == 0) return 0;
    const float s = dy / d;
    if (s == 1) return MEZZO_PI;
    if (s == -1) return TRE_MEZZI_PI;
    const double t = std::atan(double(s) / std::sqrt(1.0 - double(s) * s));
    double ang;
    if (dx <= 0)
        ang = dy >= 0 ? PI - t : TRE_PI - t;
    else
        ang = dy > 0 ? t : DUE_PI + t;
    // Kept as a single, so that 2π + 0 reaches the threshold and wraps to about 0.
    float singolo = float(ang);
    // Results from 3π−t or 2π+t can pass a full turn; this step reduces them modulo 2π.
    if (singolo >= SOGLIA_GIRO) singolo = float(singolo - std::floor(singolo / DUE_PI) * DUE_PI);
    return singolo;
}

// True when v lies between a and b inclusive, in either order.
bool compreso(float v, float a, float b) {
    return (v >= a && v <= b) || (v >= b && v <= a);
}

// The four sides of a window.
struct Lati {
    Punto bassoA, bassoB, altoA, altoB, sinA, sinB, desA, desB;
};

// With lower corner l and upper corner u, the sides are: bottom l→(u.x,l.y), top (l.x,u.y)→u, left
// l→(l.x,u.y) and right (u.x,l.y)→u.
Lati lati(Punto l, Punto u) {
    return {l, {u.x, l.y}, {l.x, u.y}, u, l, {l.x, u.y}, {u.x, l.y}, u};
}

// The corners are taken by value, so PuntoInFinestra's reordering of them never reaches the
// caller's points.
bool dentro(Punto p, Punto l, Punto u) {
    return PuntoInFinestra(p, l, u);
}

// Only a result of 1 from IntersezSegmenti counts as a meeting. The meeting point itself is
// discarded.
bool segmentoIncontra(Punto a, Punto b, Punto c, Punto d) {
    Punto i;
    return IntersezSegmenti(a, b, c, d, i) == 1;
}

// Bottom, top, left, right.
bool toccaLatiBAAS(Punto a, Punto b, const Lati& w) {
    return segmentoIncontra(a, b, w.bassoA, w.bassoB) || segmentoIncontra(a, b, w.altoA, w.altoB) ||
           segmentoIncontra(a, b, w.sinA, w.sinB) || segmentoIncontra(a, b, w.desA, w.desB);
}

// Top, bottom, left, right.
bool toccaLatiABSD(Punto a, Punto b, const Lati& w) {
    // The result is the same as toccaLatiBAAS; only the order in which the sides are tried
    // differs.
    return segmentoIncontra(a, b, w.altoA, w.altoB) || segmentoIncontra(a, b, w.bassoA, w.bassoB) ||
           segmentoIncontra(a, b, w.sinA, w.sinB) || segmentoIncontra(a, b, w.desA, w.desB);
}

}  // namespace

// Angles within TOLL_ANGOLO of 0 or of 2π become exactly 0, which is why PuntoSuArco can test alfa
// == 0.
float AngoloPunto(Punto c, Punto p) {
    const float ang = float(angolo(c, p));
    if (std::fabs(ang - DUE_PI) < TOLL_ANGOLO || std::fabs(ang) < TOLL_ANGOLO) return 0;
    return ang;
}

// Unlike AngoloPunto, angles near 0 or 2π are not snapped.
float AngoloDirezione(Punto p, Punto q) {
    return float(angolo(p, q));
}

// Compares angles about c: alfa for the start, beta for the end and fi for p.
bool PuntoSuArco(Punto p, Punto c, Punto inizio, Punto fine) {
    const float alfa = AngoloPunto(c, inizio);
    const float beta = AngoloPunto(c, fine);
    const float fi = AngoloPunto(c, p);
    // When the start has the smaller y, fi must lie between beta and alfa. When it has the larger
    // y, the accepted range passes through angle 0.
    if (inizio.y < fine.y) return beta <= fi && fi <= alfa;
    if (inizio.y > fine.y) return fi <= alfa || fi >= beta;
    if (inizio.x > fine.x) {
        if (alfa == 0) return beta <= fi && fi <= DUE_PI;
        return fi <= alfa || fi >= beta;
    }
    // With equal y and the start not to the right of the end, the result is always false.
    return false;
}

// Swaps coordinates of a and b in place so that a becomes the lower-left corner; callers see their
// arguments changed. Points on the edges count as inside.
bool PuntoInFinestra(Punto p, Punto& a, Punto& b) {
    if (a.x > b.x) std::swap(a.x, b.x);
    if (a.y > b.y) std::swap(a.y, b.y);
    return a.x <= p.x && p.x <= b.x && a.y <= p.y && p.y <= b.y;
}

// For a nearly horizontal q→r, p must match its y within TOLL_SEGMENTO. For a nearly vertical one,
// p must match its x. When p matches but its other coordinate is out of range, the test falls
// through to the general check.
bool PuntoSuSegmento(Punto p, Punto q, Punto r) {
    if (std::fabs(r.y - q.y) < TOLL_SEGMENTO) {
        if (std::fabs(p.y - q.y) >= TOLL_SEGMENTO) return false;
        if (compreso(p.x, q.x, r.x)) return true;
    }
    if (std::fabs(r.x - q.x) < TOLL_SEGMENTO) {
        if (std::fabs(p.x - q.x) >= TOLL_SEGMENTO) return false;
        if (compreso(p.y, q.y, r.y)) return true;
    }
    // The general check compares the cross-product terms, then requires p to lie in the box
    // spanned by q and r. For example, q=(0,0), r=(4,2), p=(2,1) gives uno = due = 4.
    const float uno = (p.y - q.y) * (r.x - q.x);
    const float due = (p.x - q.x) * (r.y - q.y);
    if (std::fabs(double(uno) - double(due)) >= TOLL_ALLINEATI) return false;
    return compreso(p.x, q.x, r.x) && compreso(p.y, q.y, r.y);
}

namespace {

// Coefficients D, E, F of x² + y² + D·x + E·y + F = 0 through three points.
bool cerchio3Punti(Punto p1, Punto p2, Punto p3, double& d, double& e, double& f) {
    // Solves x·D + y·E + F = −(x²+y²) for the three points by Cramer's rule. Here det is twice the
    // signed triangle area, and a det of zero after rounding to float means the points are
    // collinear. For example, (1,0), (0,1) and (−1,0) give det=2, D=0, E=0 and F=−1.
    const double x1 = p1.x, y1 = p1.y, x2 = p2.x, y2 = p2.y, x3 = p3.x, y3 = p3.y;
    const float det = float(x1 * (y2 - y3) - y1 * (x2 - x3) + (x2 * y3 - y2 * x3));
    if (det == 0) return false;
    const double s1 = float(-(x1 * x1 + y1 * y1));
    const double s2 = float(-(x2 * x2 + y2 * y2));
    const double s3 = float(-(x3 * x3 + y3 * y3));
    d = double(float(s1 * (y2 - y3) - y1 * (s2 - s3) + (s2 * y3 - s3 * y2))) / det;
    e = double(float(x1 * (s2 - s3) - s1 * (x2 - x3) + (x2 * s3 - s2 * x3))) / det;
    f = double(
            float(x1 * (y2 * s3 - y3 * s2) - y1 * (x2 * s3 - s2 * x3) + s1 * (x2 * y3 - y2 * x3))) /
        det;
    return true;
}

}  // namespace

// Collinear points give (0,0), which looks like a real centre at the origin. Only
// RaggioCerchio3Punti's empty result tells the two cases apart.
Punto CentroCerchio3Punti(Punto p1, Punto p2, Punto p3) {
    double d, e, f;
    if (!cerchio3Punti(p1, p2, p3, d, e, f)) return {0, 0};
    return {float(-d / 2), float(-e / 2)};
}

// For the unit-circle example, the radius is √(0 + 0 + 1) = 1.
std::optional<double> RaggioCerchio3Punti(Punto p1, Punto p2, Punto p3) {
    double d, e, f;
    if (!cerchio3Punti(p1, p2, p3, d, e, f)) return std::nullopt;
    // Rounding may leave a tiny negative radicand for a vanishing circle.
    return std::sqrt(std::max(0.0, d * d / 4 + e * e / 4 - f));
}

// When delta < 0, x1 and x2 keep their incoming values, so callers must check delta. The code
// divides by a. For example, a=1, b=−3, c=2 gives delta=1, x1=2 and x2=1.
void RisolviEq2Grado(double a, double b, double c, double& delta, double& x1, double& x2) {
    delta = b * b - 4 * a * c;
    if (delta > 0) {
        x1 = (-b + std::sqrt(delta)) / 2 / a;
        x2 = (-b - std::sqrt(delta)) / 2 / a;
    } else if (delta == 0) {
        x1 = x2 = -b / 2 / a;
    }
}

namespace {

// Each line is written as x = x0 + k·(y − y0) with k = dx/dy. A horizontal line (exactly, or
// within TOLL_ANGOLO in the tolerant form) takes the other line's x at its own y. Lines that are
// both horizontal, or that have equal k, give 0, as does a point beyond MAX_COORDINATA. For
// example, a=(0,0), b=(2,2), c=(0,2), d=(2,0) gives k1=1, k2=−1, i.y=2/2=1 and i=(1,1).
int intersezione(Punto a, Punto b, Punto c, Punto d, Punto& i, bool esatta) {
    auto kAB = [&] { return float((b.x - a.x) / (b.y - a.y)); };
    auto kCD = [&] { return float((d.x - c.x) / (d.y - c.y)); };
    const bool abOrizzontale = esatta ? b.y == a.y : std::fabs(b.y - a.y) < TOLL_ANGOLO;
    const bool cdOrizzontale = esatta ? d.y == c.y : std::fabs(d.y - c.y) < TOLL_ANGOLO;
    if (abOrizzontale) {
        if (d.y == c.y) return 0;
        i.y = a.y;
        i.x = float(c.x + double(a.y - c.y) * kCD());
    } else if (cdOrizzontale) {
        i.y = c.y;
        i.x = float(a.x + double(c.y - a.y) * kAB());
    } else {
        const float k1 = kAB();
        const float k2 = kCD();
        if (k1 == k2) return 0;
        i.y = float((double(c.x) - a.x - double(c.y) * k2 + double(a.y) * k1) / (double(k1) - k2));
        i.x = float(a.x + double(i.y - a.y) * k1);
    }
    if (std::fabs(i.x) > MAX_COORDINATA || std::fabs(i.y) > MAX_COORDINATA) return 0;
    return 1;
}

}  // namespace

// In this tolerant form, nearly horizontal lines count as horizontal.
int IntersezRette(Punto a, Punto b, Punto c, Punto d, Punto& i) {
    return intersezione(a, b, c, d, i, false);
}

// Horizontality is tested exactly; the found flag goes to `trovato`.
Punto IntersezRetteEsatta(Punto a, Punto b, Punto c, Punto d, int& trovato) {
    Punto i;
    trovato = intersezione(a, b, c, d, i, true);
    return i;
}

// The lines must meet, and the point must lie on both segments within PuntoSuSegmento's
// tolerances.
int IntersezSegmenti(Punto a, Punto b, Punto c, Punto d, Punto& i) {
    if (IntersezRette(a, b, c, d, i) != 1) return 0;
    return PuntoSuSegmento(i, a, b) && PuntoSuSegmento(i, c, d) ? 1 : 0;
}

// Puts the segment's line into (x−cx)²+(y−cy)²=r². A vertical line gives a quadratic in y at
// x=q.x; a horizontal line gives one in x at y=q.y. Any other line uses y = qy + m(x−qx). The
// flags are raised only for real roots that lie on the segment. For example, centre (0,0), r=5 and
// segment (−10,3)→(10,3) give delta=64 and x=±4, with both flags set.
void IntersezCerchioSegmento(Punto c, float r, Punto q, Punto rr, Punto& i1, Punto& i2, int& f1,
                             int& f2) {
    f1 = f2 = 0;
    double delta = -1, x1 = 0, x2 = 0;
    const double cx = c.x, cy = c.y, qx = q.x, qy = q.y, rad = r;
    const bool verticale = q.x == rr.x;
    const bool orizzontale = q.y == rr.y;
    if (verticale) {
        RisolviEq2Grado(1, -2 * cy, (qx - cx) * (qx - cx) + cy * cy - rad * rad, delta, x1, x2);
        i1 = {q.x, float(x1)};
        i2 = {q.x, float(x2)};
    }
    if (orizzontale) {
        RisolviEq2Grado(1, -2 * cx, (qy - cy) * (qy - cy) + cx * cx - rad * rad, delta, x1, x2);
        i1 = {float(x1), q.y};
        i2 = {float(x2), q.y};
    }
    if (!verticale && !orizzontale) {
        const double m = float((rr.y - q.y) / (rr.x - q.x));
        RisolviEq2Grado(1 + m * m, -2 * cx + 2 * qy * m - 2 * qx * m * m - 2 * cy * m,
                        cx * cx + cy * cy + qy * qy + m * m * qx * qx - 2 * qy * m * qx -
                            2 * cy * qy + 2 * cy * m * qx - rad * rad,
                        delta, x1, x2);
        i1 = {float(x1), float(qy + m * (float(x1) - qx))};
        i2 = {float(x2), float(qy + m * (float(x2) - qx))};
    }
    // Since delta starts at −1, the flags stay 0 unless a quadratic was solved with real roots.
    if (delta >= 0) {
        f1 = PuntoSuSegmento(i1, q, rr) ? 1 : 0;
        f2 = PuntoSuSegmento(i2, q, rr) ? 1 : 0;
    }
}

// Returns 2, leaving p and q untouched, when the first centre lies within the second circle and r2
// > r1. Subtracting the circle equations gives the common chord. For example, (0,0) r=5 and (0,6)
// r=5 give o=0, m=12, v=0 and c0=3. The quadratic is then x²−16, so p=(4,3) and q=(−4,3).
int IntersezCerchi(float x1, float y1, float r1, float x2, float y2, float r2, Punto& p, Punto& q) {
    const double ax = x1, ay = y1, ar = r1, bx = x2, by = y2, br = r2;
    if ((ax - bx) * (ax - bx) + (ay - by) * (ay - by) <= br * br && r2 > r1) return 2;
    // The common chord o·x + m·y = K.
    const double o = 2 * (bx - ax);
    const double m = 2 * (by - ay);
    const double k = bx * bx - ax * ax + by * by - ay * ay - br * br + ar * ar;
    const double v = m != 0 ? float(-o / m) : 0.0;
    const double c0 = m != 0 ? float(k / m) : 0.0;
    if (m != 0 && std::fabs(v) <= 1 && std::isfinite(c0)) {
        double delta, px = 0, qx = 0;
        RisolviEq2Grado(1 + v * v, 2 * c0 * v - 2 * ax - 2 * ay * v,
                        ax * ax + c0 * c0 + ay * ay - 2 * ay * c0 - ar * ar, delta, px, qx);
        // The negated test also rejects a NaN delta.
        if (!(delta >= 0)) return 0;
        // Both points lie on the chord, so each takes its y from it.
        p = {float(px), float(c0 + v * px)};
        q = {float(qx), float(c0 + v * qx)};
        return 1;
    }
    // A steep or vertical chord (centres on or near one horizontal) is ill-suited to
    // y = c0 + v·x: the points are found from the line of centres instead. Concentric
    // circles have no single meeting points.
    const double d = std::hypot(bx - ax, by - ay);
    if (!(d > 0)) return 0;
    // Here a is the distance from the first centre to the chord along the line of centres, and h
    // is half the chord. For example, (0,0) r=5 and (6,0) r=5 give d=6, a=3 and h=4, hence p=(3,4)
    // and q=(3,−4).
    const double a = (d * d + ar * ar - br * br) / (2 * d);
    const double h2 = ar * ar - a * a;
    if (!(h2 >= 0)) return 0;
    const double h = std::sqrt(h2);
    const double ux = (bx - ax) / d, uy = (by - ay) / d;
    const double mx = ax + a * ux, my = ay + a * uy;
    Punto uno{float(mx - h * uy), float(my + h * ux)};
    Punto due{float(mx + h * uy), float(my - h * ux)};
    // First the point with the larger x (then the larger y), as the roots come.
    if (due.x > uno.x || (due.x == uno.x && due.y > uno.y)) std::swap(uno, due);
    p = uno;
    q = due;
    return 1;
}

// A segment lying wholly inside the window is caught by its end points.
bool SegmentoIntersecaFinestra(Punto p, Punto q, Punto l, Punto u) {
    if (dentro(p, l, u) || dentro(q, l, u)) return true;
    return toccaLatiABSD(p, q, lati(l, u));
}

// Only the first n vertices are tested: vertices first, then the n−1 edges. The path is not closed
// here.
bool PolilineaIntersecaFinestra(Punto l, Punto u, int n, const std::vector<Punto>& v) {
    for (int k = 1; k <= n; ++k)
        if (dentro(vertice(v, k), l, u)) return true;
    const Lati w = lati(l, u);
    for (int k = 1; k < n; ++k)
        if (toccaLatiBAAS(vertice(v, k), vertice(v, k + 1), w)) return true;
    return false;
}

// Adds the closing edge from vertex n back to vertex 1.
bool PoligonoIntersecaFinestra(Punto l, Punto u, int n, const std::vector<Punto>& v) {
    if (PolilineaIntersecaFinestra(l, u, n, v)) return true;
    return n >= 1 && toccaLatiBAAS(vertice(v, n), vertice(v, 1), lati(l, u));
}

// Checks the corners, then the edges a-b, c-d, a-d and b-c, then the segment joining the midpoints
// of diagonals a-c and b-d.
bool QuadrilateroIntersecaFinestra(Punto a, Punto b, Punto c, Punto d, Punto l, Punto u) {
    if (dentro(a, l, u) || dentro(b, l, u) || dentro(c, l, u) || dentro(d, l, u)) return true;
    const Lati w = lati(l, u);
    if (toccaLatiABSD(a, b, w) || toccaLatiABSD(c, d, w) || toccaLatiABSD(a, d, w) ||
        toccaLatiABSD(b, c, w))
        return true;
    const Punto m1{(a.x + c.x) / 2, (a.y + c.y) / 2};
    const Punto m2{(b.x + d.x) / 2, (b.y + d.y) / 2};
    return toccaLatiABSD(m1, m2, w);
}

bool CerchioIntersecaFinestra(Punto c, float r, Punto l, Punto u) {
    // The rim point (c.x + r, c.y) serves as the inside probe; after it, the circle is tested
    // against each side.
    if (dentro({c.x + r, c.y}, l, u)) return true;
    const Lati w = lati(l, u);
    const std::pair<Punto, Punto> sides[] = {
        {w.bassoA, w.bassoB}, {w.altoA, w.altoB}, {w.sinA, w.sinB}, {w.desA, w.desB}};
    for (const auto& s : sides) {
        Punto i1, i2;
        int f1, f2;
        IntersezCerchioSegmento(c, r, s.first, s.second, i1, i2, f1, f2);
        if (f1 == 1 || f2 == 1) return true;
    }
    return false;
}

bool ArcoIntersecaFinestra(Punto l, Punto u, Punto inizio, Punto fine, Punto terzo) {
    // Collinear points give centre (0,0) and radius 0.
    const Punto centro = CentroCerchio3Punti(inizio, fine, terzo);
    const float raggio = float(RaggioCerchio3Punti(inizio, fine, terzo).value_or(0));
    if (dentro(inizio, l, u) || dentro(fine, l, u) || dentro(terzo, l, u)) return true;
    const Lati w = lati(l, u);
    const std::pair<Punto, Punto> sides[] = {
        {w.bassoA, w.bassoB}, {w.altoA, w.altoB}, {w.sinA, w.sinB}, {w.desA, w.desB}};
    for (const auto& s : sides) {
        Punto i1, i2;
        int f1, f2;
        IntersezCerchioSegmento(centro, raggio, s.first, s.second, i1, i2, f1, f2);
        // A side's meeting point counts only when PuntoSuArco places it between start and end. The
        // third point is only tested for lying in the window.
        if (f1 == 1 && PuntoSuArco(i1, centro, inizio, fine)) return true;
        if (f2 == 1 && PuntoSuArco(i2, centro, inizio, fine)) return true;
    }
    return false;
}

double DistanzaPunti(Punto p, Punto q) {
    const double dx = double(p.x) - q.x;
    const double dy = double(p.y) - q.y;
    return std::sqrt(dx * dx + dy * dy);
}

// A point on the rim counts as inside. The distance is rounded to float before the comparison.
bool PuntoInCerchio(Punto p, Punto q, float r) {
    return r >= float(DistanzaPunti(p, q));
}

// The radius is the centre-to-rim distance; for centre (0,0) and rim (3,4), r=5 gives 10π here and
// 25π in AreaCerchio.
double CirconferenzaCerchio(Punto centro, Punto bordo) {
    return DUE_PI * DistanzaPunti(centro, bordo);
}

double AreaCerchio(Punto centro, Punto bordo) {
    const double d = DistanzaPunti(centro, bordo);
    return PI * d * d;
}

float PerimetroQuadrilatero(Punto a, Punto b, Punto c, Punto d) {
    return float(DistanzaPunti(a, b) + DistanzaPunti(b, c) + DistanzaPunti(c, d) +
                 DistanzaPunti(d, a));
}

float AreaQuadrilatero(Punto a, Punto b, Punto c, Punto d) {
    return AreaPoligono(4, {a, b, c, d});
}

// The sum closes from vertex n back to vertex 1; n = 0 gives 0.
float PerimetroPoligono(int n, const std::vector<Punto>& v) {
    double somma = 0;
    for (int k = 1; k <= n; ++k)
        somma += DistanzaPunti(vertice(v, k), vertice(v, k < n ? k + 1 : 1));
    return float(somma);
}

// Uses the shoelace sum, and the absolute value makes either winding positive. For the square
// (0,0), (2,0), (2,2), (0,2), the terms are 0, 2, 2 and 0, so the area is 4.
float AreaPoligono(int n, const std::vector<Punto>& v) {
    double somma = 0;
    for (int k = 1; k <= n; ++k) {
        const Punto& a = vertice(v, k);
        const Punto& b = vertice(v, k < n ? k + 1 : 1);
        somma += (double(a.x) * b.y - double(a.y) * b.x) / 2;
    }
    return float(std::fabs(somma));
}

// Casts four rays of length 1e7 along ±x and ±y, and p counts as inside only if every ray meets
// some edge; the number of crossings is not used. Unlike the other polygon functions, all of v is
// used, and an empty v gives false.
bool PuntoInPoligono(Punto p, const std::vector<Punto>& v) {
    const int n = int(v.size());
    const float lungo = 1e7f;
    const Punto fini[] = {
        {p.x + lungo, p.y}, {p.x - lungo, p.y}, {p.x, p.y + lungo}, {p.x, p.y - lungo}};
    for (const Punto& fine : fini) {
        bool attraversa = false;
        for (int k = 1; k <= n && !attraversa; ++k)
            attraversa = segmentoIncontra(p, fine, v[size_t(k - 1)], v[size_t(k < n ? k : 0)]);
        if (!attraversa) return false;
    }
    return n > 0;
}

}  // namespace ModuloFunzioniGeometria
