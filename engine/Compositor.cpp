#include "engine/Compositor.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/PixelMath.h"
#include "engine/PixmanFormats.h"
#include "engine/SoftPicture.h"
#include "engine/Texture2D.h"
#include "engine/WorkerPool.h"

namespace engine {

namespace {

pixman_color_t color16(Color4B premul) { return pixmanColor(premul.r, premul.g, premul.b, premul.a); }

// Owns a pixman image for the length of a draw.
struct Held {
    pixman_image_t* p = nullptr;
    Held() = default;
    explicit Held(pixman_image_t* image) : p(image) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (p) pixman_image_unref(p);
    }
};

pixman_image_t* solid(Color4B premul) {
    const pixman_color_t c = color16(premul);
    return pixman_image_create_solid_fill(&c);
}

// The part `box` of a plane as an image of its own.
pixman_image_t* partOf(const SoftPicture::Plane& plane, const PixelBox& box) {
    uint32_t* first = plane.bits + size_t(box.y0 - plane.box.y0) * size_t(plane.stride / 4) + size_t(box.x0 - plane.box.x0);
    return pixman_image_create_bits(plane.opaque ? kPixmanOpaque : kPixmanPremultiplied, box.width(), box.height(), first,
                                    plane.stride);
}

// The map from destination pixel (i, j) of a composite whose box starts at
// `origin` to image coordinates: device -> local (local[]) then local -> image
// (toImage[]: u = a x + b y + c, v = d x + e y + f).
void deviceToImage(const double local[6], const double toImage[6], const PixelBox& origin, double m[6]) {
    m[0] = toImage[0] * local[0] + toImage[1] * local[3];
    m[1] = toImage[0] * local[1] + toImage[1] * local[4];
    m[3] = toImage[3] * local[0] + toImage[4] * local[3];
    m[4] = toImage[3] * local[1] + toImage[4] * local[4];
    const double c0 = toImage[0] * local[2] + toImage[1] * local[5] + toImage[2];
    const double c1 = toImage[3] * local[2] + toImage[4] * local[5] + toImage[5];
    m[2] = m[0] * origin.x0 + m[1] * origin.y0 + c0;
    m[5] = m[3] * origin.x0 + m[4] * origin.y0 + c1;
}

// `m` as pixman's 16.16 transform, rounded as pixman rounds it.
bool fixedTransform(const double m[6], pixman_transform_t* t) {
    pixman_f_transform f;
    f.m[0][0] = m[0];
    f.m[0][1] = m[1];
    f.m[0][2] = m[2];
    f.m[1][0] = m[3];
    f.m[1][1] = m[4];
    f.m[1][2] = m[5];
    f.m[2][0] = 0;
    f.m[2][1] = 0;
    f.m[2][2] = 1;
    return pixman_transform_from_pixman_f_transform(t, &f);
}

bool setTransform(pixman_image_t* image, const double m[6]) {
    pixman_transform_t t;
    if (!fixedTransform(m, &t)) return false;
    pixman_image_set_transform(image, &t);
    pixman_image_set_filter(image, PIXMAN_FILTER_NEAREST, nullptr, 0);
    return true;
}

bool setTransform(pixman_image_t* image, const double local[6], const double toImage[6], const PixelBox& origin) {
    double m[6];
    deviceToImage(local, toImage, origin, m);
    return setTransform(image, m);
}

// A picture drawn 1 : 1 at whole pixels needs no transform: the texel offset of
// the box's first pixel, or false.
bool wholePixelOffset(const double m[6], int* dx, int* dy) {
    constexpr double e = 1e-9;
    if (std::fabs(m[0] - 1) > e || std::fabs(m[4] - 1) > e || std::fabs(m[1]) > e || std::fabs(m[3]) > e) return false;
    // Pixel centre i + 0.5 samples the texel it falls in; on a texel edge the lower
    // one, as pixman's nearest filter takes it.
    *dx = int(std::ceil(m[2] + 0.5 - e)) - 1;
    *dy = int(std::ceil(m[5] + 0.5 - e)) - 1;
    return true;
}

// A square of opaque white for turned solid quads. Its size keeps pixman's
// 16.16 transform precise: a one-pixel square stretched over a window would put
// the edges pixels off.
constexpr int kMaskSide = 256;
pixman_image_t* squareMask() {
    static std::vector<uint32_t>* white = new std::vector<uint32_t>(size_t(kMaskSide) * kMaskSide, 0xffffffffu);
    // An image of its own each time: its transform is set per draw, maybe on several threads.
    return pixman_image_create_bits(kPixmanOpaque, kMaskSide, kMaskSide, white->data(), kMaskSide * 4);
}

bool isUpright(const double m[6]) { return m[1] == 0 && m[3] == 0; }

constexpr double kFar = 1.0e8;

// The pixels whose centres lie in an upright quad (half-way centres go to the
// lower edge's side, as SDL's copies round them).
PixelBox coverage(const DrawCommand& c, int targetHeight) {
    const AffineTransform& t = c.transform;
    const double xa = t.tx, xb = double(t.a) * c.quad.width + t.tx;
    const double ya = double(targetHeight) - t.ty, yb = double(targetHeight) - (double(t.d) * c.quad.height + t.ty);
    auto edge = [](double v) { return int(std::floor(std::clamp(v, -kFar, kFar) + 0.5)); };
    return PixelBox(edge(std::min(xa, xb)), edge(std::min(ya, yb)), edge(std::max(xa, xb)), edge(std::max(ya, yb)));
}

bool isWhite(Color4B c) { return c.r == 255 && c.g == 255 && c.b == 255; }

// A tint only a tinted copy of the picture gives (additive blending and white
// pictures are tinted as they are drawn).
bool wantsTintedCopy(const DrawCommand& c, const SoftPicture& soft) {
    return c.blend == BlendMode::Normal && !isWhite(c.color) && !soft.isWhite();
}

// A turned picture, drawn by us: pixman's general path for turned pictures is
// several times slower (bench/CompositorBench.cpp). Each pixel of `box` takes the
// texel its centre falls in, with pixman's rule on texel edges (the lower one),
// or nothing outside the part. `m` maps pixel (i, j) counted from `origin` to the
// part's texels; `shade` turns a texel into what is blended, `blend` blends it.
#if defined(__x86_64__)
#define VARNELLE_OWN_AVX2 1
bool hasAvx2();
// Pixels [x0, x1) of a row of a turned picture, eight at a time: each the texel
// at (u, v) in 32.32 fixed point (inside the part), times `alpha`, over the row.
void turnedSpanAvx2(uint32_t* row, int x0, int x1, int64_t u, int64_t v, int64_t ku, int64_t kv, const uint32_t* src,
                    int srcStride, uint32_t alpha);
#endif

// std::llround (halves away from zero) without the library call, for |x| < 2^62:
// x less its whole part is exact.
inline int64_t roundHalfAway(double x) {
    const int64_t t = int64_t(x);
    const double rest = x - double(t);
    return rest >= 0.5 ? t + 1 : rest <= -0.5 ? t - 1 : t;
}

// `plainAlpha`: when not 0, shade and blend are the picture times that opacity
// over the target, which eight-pixel steps may do instead.
template <class Shade, class Blend>
void drawTurned(uint32_t* dst, int dstStride, const PixelBox& box, const PixelBox& origin, const double m[6],
                const uint32_t* src, int srcStride, int w, int h, Shade shade, Blend blend, uint32_t plainAlpha = 0) {
#ifdef VARNELLE_OWN_AVX2
    const bool wide = plainAlpha != 0 && hasAvx2() && Compositor::ownLoops();
#else
    const bool wide = false;
#endif
    const double fw = w, fh = h;
    // Blocks of 16 rows by 64 columns: a turned walk through a large picture then
    // stays within a few cache lines of it.
    constexpr int kRows = 16, kColumns = 64;
    // Multiplied rather than divided by in each row: the estimate below has a
    // pixel to spare, and each row's ends are then found exactly.
    const double inverse0 = m[0] != 0 ? 1 / m[0] : 0, inverse3 = m[3] != 0 ? 1 / m[3] : 0;
    for (int by = box.y0; by < box.y1; by += kRows) {
        const int rows = std::min(kRows, box.y1 - by);
        int lo[kRows], hi[kRows];
        double ub[kRows], vb[kRows];
        int first = box.x1, last = box.x0;
        for (int r = 0; r < rows; ++r) {
            const double py = by + r - origin.y0 + 0.5;
            ub[r] = m[1] * py + m[2];
            vb[r] = m[4] * py + m[5];
            // The columns whose centres can land inside, a pixel wider for safety.
            double l = box.x0, e = box.x1;
            auto limit = [&](double k, double inverse, double base, double extent) {
                if (k == 0) {
                    if (!(base > 0 && base <= extent)) e = l;
                    return;
                }
                double a = (0 - base) * inverse + origin.x0 - 0.5, b = (extent - base) * inverse + origin.x0 - 0.5;
                if (a > b) std::swap(a, b);
                l = std::max(l, std::floor(a) - 1);
                e = std::min(e, std::ceil(b) + 1);
            };
            limit(m[0], inverse0, ub[r], fw);
            limit(m[3], inverse3, vb[r], fh);
            lo[r] = int(l);
            hi[r] = std::max(int(l), int(e));
            if (hi[r] > lo[r]) {
                first = std::min(first, lo[r]);
                last = std::max(last, hi[r]);
            }
        }
        // Texel coordinates in 32.32 fixed point: u(x) = u0 + x du, the same for a
        // pixel whatever part is drawn. Doubles where the numbers could overflow.
        constexpr double kOne = 4294967296.0, kSafe = 1 << 30;
        const double du = m[0] * kOne, dv = m[3] * kOne;
        bool fixed = std::fabs(m[0]) < 1 << 16 && std::fabs(m[3]) < 1 << 16 && std::fabs(double(box.x0)) < kSafe &&
                     std::fabs(double(box.x1)) < kSafe;
        int64_t u0[kRows], v0[kRows];
        for (int r = 0; r < rows && fixed; ++r) {
            const double bu = ub[r] + m[0] * (0.5 - origin.x0), bv = vb[r] + m[3] * (0.5 - origin.x0);
            fixed = std::fabs(bu) < kSafe && std::fabs(bv) < kSafe;
            if (!fixed) break;
            u0[r] = roundHalfAway(bu * kOne);
            v0[r] = roundHalfAway(bv * kOne);
        }
        const int64_t ku = fixed ? roundHalfAway(du) : 0, kv = fixed ? roundHalfAway(dv) : 0;
        const int64_t uEnd = int64_t(w) << 32, vEnd = int64_t(h) << 32;
        if (fixed) {
            // Each row's columns narrowed to those whose centres land inside (one
            // run, as u and v are linear along it), so that the loop below needs no test.
            first = box.x1;
            last = box.x0;
            for (int r = 0; r < rows; ++r) {
                auto inside = [&](int x) {
                    const int64_t u = u0[r] + int64_t(x) * ku, v = v0[r] + int64_t(x) * kv;
                    return u > 0 && u <= uEnd && v > 0 && v <= vEnd;
                };
                while (lo[r] < hi[r] && !inside(lo[r])) ++lo[r];
                while (hi[r] > lo[r] && !inside(hi[r] - 1)) --hi[r];
                if (hi[r] > lo[r]) {
                    first = std::min(first, lo[r]);
                    last = std::max(last, hi[r]);
                }
            }
        }
        for (int bx = first; bx < last; bx += kColumns) {
            for (int r = 0; r < rows; ++r) {
                uint32_t* row = dst + size_t(by + r) * size_t(dstStride);
                const int x1 = std::min(hi[r], bx + kColumns);
                const int x0 = std::max(lo[r], bx);
                if (fixed) {
                    int64_t u = u0[r] + int64_t(x0) * ku, v = v0[r] + int64_t(x0) * kv;
#ifdef VARNELLE_OWN_AVX2
                    if (wide) {
                        turnedSpanAvx2(row, x0, x1, u, v, ku, kv, src, srcStride, plainAlpha);
                        continue;
                    }
#endif
                    for (int x = x0; x < x1; ++x, u += ku, v += kv) {
                        // The texel whose span (t, t + 1] holds the centre: the lower one on an edge.
                        const uint32_t t = shade(src[size_t((v - 1) >> 32) * size_t(srcStride) + size_t((u - 1) >> 32)]);
                        if (t) row[x] = blend(t, row[x]);
                    }
                    continue;
                }
                for (int x = x0; x < x1; ++x) {
                    const double px = x - origin.x0 + 0.5;
                    const double u = m[0] * px + ub[r], v = m[3] * px + vb[r];
                    if (!(u > 0 && u <= fw && v > 0 && v <= fh)) continue;
                    int tu = int(u), tv = int(v);
                    if (double(tu) == u) --tu;
                    if (double(tv) == v) --tv;
                    const uint32_t t = shade(src[size_t(tv) * size_t(srcStride) + size_t(tu)]);
                    if (t) row[x] = blend(t, row[x]);
                }
            }
        }
    }
}

// An upright picture (scaled, mirrored or at its size), nearest texel, drawn by
// us: the same texels pixman's nearest filter takes with its edges repeated
// (16.16 steps from the first pixel's centre, a texel edge going to the lower
// one), copied when the plane is opaque and drawn at full opacity, else blended
// over. A copied row that takes the same texel row as the row above is copied
// from it. Eight pixels at a time where the processor has AVX2: a group of eight
// whose texels lie within eight of each other (a picture drawn at its size or
// larger) takes them with one load and a shuffle, within sixteen with two.

struct ScaledRows {
    uint32_t* dst;
    int dstStride;
    PixelBox box;
    const uint32_t* src;
    int srcStride, w, h;
    int64_t vy0, uy;
    bool opaque;
    uint32_t alpha;
    bool contiguous;  // columns run one by one: a copied row is one memcpy
    const uint32_t* columns;  // texel column of each pixel of a row
    const int32_t* groupBase;     // per group of eight pixels: the first texel loaded
    const uint8_t* groupLoads;    // per group: eight texels loaded once, twice, or 0: each on its own
    const int32_t* groupOffsets;  // per group: each pixel's texel from the base
    int rowOf(int j) const { return int(std::clamp<int64_t>((vy0 + uy * j) >> 16, 0, h - 1)); }
};

// Rows [j0, j1) one pixel at a time from column i0 on (what eight at a time leaves).
void scaledRowsPlain(const ScaledRows& s, int j0, int j1, int i0) {
    const int width = s.box.width();
    const bool copy = s.opaque && s.alpha == 255;
    const uint32_t* col = s.columns;
    for (int j = j0; j < j1; ++j) {
        uint32_t* out = s.dst + size_t(s.box.y0 + j) * size_t(s.dstStride) + size_t(s.box.x0);
        const uint32_t* row = s.src + size_t(s.rowOf(j)) * size_t(s.srcStride);
        if (copy && s.contiguous) {
            std::memcpy(out + i0, row + col[i0], size_t(width - i0) * 4);
        } else if (copy) {
            for (int i = i0; i < width; ++i) out[i] = row[col[i]];
        } else if (s.alpha == 255) {
            for (int i = i0; i < width; ++i) {
                const uint32_t t = row[col[i]];
                if (t >= 0xff000000u) out[i] = t;
                else if (t) out[i] = over(t, out[i]);
            }
        } else {
            const uint32_t solid = s.opaque ? 0xff000000u : 0;
            for (int i = i0; i < width; ++i) {
                const uint32_t t = scalePixel(row[col[i]] | solid, s.alpha);
                if (t) out[i] = over(t, out[i]);
            }
        }
    }
}

#ifdef VARNELLE_OWN_AVX2

// The texels of pixel group g of a row (see ScaledRows).
struct Groups {
    const int32_t* base;
    const uint8_t* loads;
    const int32_t* offsets;
    const uint32_t* columns;
};

__attribute__((target("avx2"))) inline __m256i fetch8(const uint32_t* row, const Groups& s, int g) {
    const int32_t base = s.base[g];
    const __m256i offsets = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s.offsets + 8 * g));
    if (s.loads[g] == 1)
        return _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + base)), offsets);
    if (s.loads[g] == 2) {
        // Sixteen texels: each pixel takes its own from the first eight or the next.
        const __m256i a = _mm256_permutevar8x32_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + base)),
                                                      offsets);
        const __m256i b = _mm256_permutevar8x32_epi32(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + base + 8)), offsets);
        return _mm256_blendv_epi8(a, b, _mm256_cmpgt_epi32(offsets, _mm256_set1_epi32(7)));
    }
    return _mm256_i32gather_epi32(reinterpret_cast<const int*>(row),
                                  _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s.columns + 8 * g)), 4);
}

// Each byte of v times the byte of k at the same place, / 255 rounded (as mul255).
__attribute__((target("avx2"))) inline __m256i mul8(__m256i v, __m256i k) {
    const __m256i zero = _mm256_setzero_si256(), half = _mm256_set1_epi16(128), m257 = _mm256_set1_epi16(257);
    __m256i lo = _mm256_mullo_epi16(_mm256_unpacklo_epi8(v, zero), _mm256_unpacklo_epi8(k, zero));
    __m256i hi = _mm256_mullo_epi16(_mm256_unpackhi_epi8(v, zero), _mm256_unpackhi_epi8(k, zero));
    lo = _mm256_mulhi_epu16(_mm256_add_epi16(lo, half), m257);
    hi = _mm256_mulhi_epu16(_mm256_add_epi16(hi, half), m257);
    return _mm256_packus_epi16(lo, hi);
}

// Source over destination, as over() does it.
__attribute__((target("avx2"))) inline __m256i over8(__m256i t, __m256i d) {
    const __m256i alphas = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3, 7, 7,
                                            7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    const __m256i inverse = _mm256_xor_si256(_mm256_shuffle_epi8(t, alphas), _mm256_set1_epi8(-1));
    return _mm256_add_epi8(t, mul8(d, inverse));
}

// The whole groups of one row blended over `o`: texels from `run` one by one when
// Contiguous, else by groups; times `alpha` (with `solid` set into them) when Faded.
template <bool Faded, bool Contiguous>
__attribute__((target("avx2"))) inline void blendGroups(__m256i* o, const uint32_t* row, const uint32_t* run,
                                                        int groups, const Groups& by, __m256i solid, __m256i alpha) {
    const __m256i opaqueAlpha = _mm256_set1_epi32(int(0xff000000u));
    for (int g = 0; g < groups; ++g) {
        __m256i t = Contiguous ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(run + 8 * g)) : fetch8(row, by, g);
        if (Faded) t = mul8(_mm256_or_si256(t, solid), alpha);
        if (_mm256_testz_si256(t, t)) continue;
        const __m256i opaque = _mm256_cmpeq_epi32(_mm256_and_si256(t, opaqueAlpha), opaqueAlpha);
        if (_mm256_movemask_epi8(opaque) == -1) {
            _mm256_storeu_si256(o + g, t);
            continue;
        }
        _mm256_storeu_si256(o + g, over8(t, _mm256_loadu_si256(o + g)));
    }
}

__attribute__((target("avx2"))) void scaledRowsAvx2(const ScaledRows& s) {
    const int width = s.box.width(), groups = width / 8;
    const bool copy = s.opaque && s.alpha == 255, faded = s.alpha != 255, contiguous = s.contiguous;
    const __m256i solid = s.opaque ? _mm256_set1_epi32(int(0xff000000u)) : _mm256_setzero_si256();
    const __m256i alpha = _mm256_set1_epi8(char(s.alpha));
    const Groups by{s.groupBase, s.groupLoads, s.groupOffsets, s.columns};
    const uint32_t first = s.columns[0];
    int lastY = -1;
    const uint32_t* lastRow = nullptr;
    for (int j = 0; j < s.box.height(); ++j) {
        uint32_t* out = s.dst + size_t(s.box.y0 + j) * size_t(s.dstStride) + size_t(s.box.x0);
        const int y = s.rowOf(j);
        const uint32_t* row = s.src + size_t(y) * size_t(s.srcStride);
        __m256i* o = reinterpret_cast<__m256i*>(out);
        if (copy) {
            if (contiguous) {
                std::memcpy(out, row + first, size_t(width) * 4);
            } else if (y == lastY) {
                std::memcpy(out, lastRow, size_t(width) * 4);
            } else {
                for (int g = 0; g < groups; ++g) _mm256_storeu_si256(o + g, fetch8(row, by, g));
                scaledRowsPlain(s, j, j + 1, groups * 8);
            }
            lastY = y;
            lastRow = out;
            continue;
        }
        if (faded && contiguous) blendGroups<true, true>(o, row, row + first, groups, by, solid, alpha);
        else if (faded) blendGroups<true, false>(o, row, row + first, groups, by, solid, alpha);
        else if (contiguous) blendGroups<false, true>(o, row, row + first, groups, by, solid, alpha);
        else blendGroups<false, false>(o, row, row + first, groups, by, solid, alpha);
        scaledRowsPlain(s, j, j + 1, groups * 8);
    }
}

// One translucent premultiplied colour over every pixel of the box.
__attribute__((target("avx2"))) void fillOverAvx2(uint32_t* dst, int dstStride, const PixelBox& box, uint32_t premul) {
    const __m256i colour = _mm256_set1_epi32(int(premul));
    const __m256i inverse = _mm256_set1_epi8(char(255 - (premul >> 24)));
    const int width = box.width(), groups = width / 8;
    for (int y = box.y0; y < box.y1; ++y) {
        uint32_t* out = dst + size_t(y) * size_t(dstStride) + size_t(box.x0);
        __m256i* o = reinterpret_cast<__m256i*>(out);
        for (int g = 0; g < groups; ++g)
            _mm256_storeu_si256(o + g, _mm256_add_epi8(colour, mul8(_mm256_loadu_si256(o + g), inverse)));
        for (int i = groups * 8; i < width; ++i) out[i] = over(premul, out[i]);
    }
}

__attribute__((target("avx2"))) void turnedSpanAvx2(uint32_t* row, int x0, int x1, int64_t u, int64_t v, int64_t ku,
                                                    int64_t kv, const uint32_t* src, int srcStride, uint32_t alpha) {
    // Two lanes of four pixels' u - 1 and v - 1 each (the lower texel on an edge).
    const __m256i kuv = _mm256_set1_epi64x(ku), kvv = _mm256_set1_epi64x(kv);
    const __m256i low32 = _mm256_setr_epi32(1, 3, 5, 7, 0, 2, 4, 6);
    const __m256i stride = _mm256_set1_epi32(srcStride);
    const __m256i k = _mm256_set1_epi8(char(alpha));
    int x = x0;
    __m256i ua = _mm256_set_epi64x(u - 1 + 3 * ku, u - 1 + 2 * ku, u - 1 + ku, u - 1);
    __m256i ub = _mm256_add_epi64(ua, _mm256_slli_epi64(kuv, 2));
    __m256i va = _mm256_set_epi64x(v - 1 + 3 * kv, v - 1 + 2 * kv, v - 1 + kv, v - 1);
    __m256i vb = _mm256_add_epi64(va, _mm256_slli_epi64(kvv, 2));
    const __m256i stepU = _mm256_slli_epi64(kuv, 3), stepV = _mm256_slli_epi64(kvv, 3);
    for (; x + 8 <= x1; x += 8, u += 8 * ku, v += 8 * kv, ua = _mm256_add_epi64(ua, stepU),
                        ub = _mm256_add_epi64(ub, stepU), va = _mm256_add_epi64(va, stepV),
                        vb = _mm256_add_epi64(vb, stepV)) {
        // The high halves of the 64-bit lanes are the texel numbers.
        const __m256i tu = _mm256_permute2x128_si256(_mm256_permutevar8x32_epi32(ua, low32),
                                                     _mm256_permutevar8x32_epi32(ub, low32), 0x20);
        const __m256i tv = _mm256_permute2x128_si256(_mm256_permutevar8x32_epi32(va, low32),
                                                     _mm256_permutevar8x32_epi32(vb, low32), 0x20);
        const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(tv, stride), tu);
        __m256i t = _mm256_i32gather_epi32(reinterpret_cast<const int*>(src), index, 4);
        if (alpha != 255) t = mul8(t, k);
        if (_mm256_testz_si256(t, t)) continue;
        __m256i* o = reinterpret_cast<__m256i*>(row + x);
        _mm256_storeu_si256(o, over8(t, _mm256_loadu_si256(o)));
    }
    for (; x < x1; ++x, u += ku, v += kv) {
        uint32_t t = src[size_t((v - 1) >> 32) * size_t(srcStride) + size_t((u - 1) >> 32)];
        if (alpha != 255) t = scalePixel(t, alpha);
        if (t) row[x] = over(t, row[x]);
    }
}

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// Draws the rows of `box` whose texel columns are in `columns` (one per pixel of
// a row) and whose texel row j is that of the 16.16 position vy0 + j uy.
bool drawRows(uint32_t* dst, int dstStride, const PixelBox& box, const uint32_t* src, int srcStride, int w, int h,
              int64_t vy0, int64_t uy, bool opaque, uint32_t alpha, const std::vector<uint32_t>& columns) {
    const int groups = box.width() / 8;
    thread_local std::vector<int32_t> groupBase, groupOffsets;
    thread_local std::vector<uint8_t> groupLoads;
    groupBase.resize(size_t(groups));
    groupLoads.resize(size_t(groups));
    groupOffsets.resize(size_t(groups) * 8);
    bool contiguous = true;
    for (int i = 1; i < box.width() && contiguous; ++i) contiguous = columns[size_t(i)] == columns[0] + uint32_t(i);
    for (int g = 0; g < groups && !contiguous; ++g) {
        const uint32_t* c = columns.data() + 8 * g;
        const uint32_t lo = *std::min_element(c, c + 8), hi = *std::max_element(c, c + 8);
        // Loads stay inside the row.
        int32_t base = std::min(int32_t(lo), int32_t(w) - 8);
        uint8_t loads = w >= 8 && int32_t(hi) - base < 8 ? 1 : 0;
        if (!loads) {
            base = std::min(int32_t(lo), int32_t(w) - 16);
            loads = w >= 16 && int32_t(hi) - base < 16 ? 2 : 0;
        }
        groupBase[size_t(g)] = loads ? base : 0;
        groupLoads[size_t(g)] = loads;
        for (int k = 0; k < 8; ++k) groupOffsets[size_t(8 * g + k)] = loads ? int32_t(c[k]) - base : 0;
    }
    const ScaledRows rows{dst,  dstStride, box,   src,   srcStride,      w,
                          h,    vy0,       uy,    opaque, alpha,         contiguous,
                          columns.data(), groupBase.data(), groupLoads.data(), groupOffsets.data()};
#ifdef VARNELLE_OWN_AVX2
    if (hasAvx2()) {
        scaledRowsAvx2(rows);
        return true;
    }
#endif
    scaledRowsPlain(rows, 0, box.height(), 0);
    return true;
}

// A scaled picture: `m` maps pixels counted from the command's origin to the
// part's texels; (sx, sy) is the box's first pixel counted from there.
bool drawScaled(uint32_t* dst, int dstStride, const PixelBox& box, int sx, int sy, const double m[6],
                const uint32_t* src, int srcStride, int w, int h, bool opaque, uint32_t alpha) {
    pixman_transform_t t;
    if (!fixedTransform(m, &t)) return false;
    pixman_vector_t v = {{pixman_int_to_fixed(sx) + pixman_fixed_1 / 2, pixman_int_to_fixed(sy) + pixman_fixed_1 / 2,
                          pixman_fixed_1}};
    if (!pixman_transform_point_3d(&t, &v)) return false;
    const int64_t ux = t.matrix[0][0];
    const int64_t vx = int64_t(v.vector[0]) - pixman_fixed_e;
    thread_local std::vector<uint32_t> columns;
    columns.resize(size_t(box.width()));
    for (int i = 0; i < box.width(); ++i)
        columns[size_t(i)] = uint32_t(std::clamp<int64_t>((vx + ux * i) >> 16, 0, w - 1));
    return drawRows(dst, dstStride, box, src, srcStride, w, h, int64_t(v.vector[1]) - pixman_fixed_e,
                    t.matrix[1][1], opaque, alpha, columns);
}

// A picture at its size on whole pixels: texel (tx, ty) at the box's first pixel;
// pixels beyond the part are left alone.
bool drawWhole(uint32_t* dst, int dstStride, PixelBox box, int tx, int ty, const uint32_t* src, int srcStride,
               int w, int h, bool opaque, uint32_t alpha) {
    const PixelBox inside = PixelBox(box.x0 - tx, box.y0 - ty, box.x0 - tx + w, box.y0 - ty + h).intersect(box);
    if (inside.empty()) return true;
    tx += inside.x0 - box.x0;
    ty += inside.y0 - box.y0;
    thread_local std::vector<uint32_t> columns;
    columns.resize(size_t(inside.width()));
    for (int i = 0; i < inside.width(); ++i) columns[size_t(i)] = uint32_t(tx + i);
    return drawRows(dst, dstStride, inside, src, srcStride, w, h, int64_t(ty) << 16, int64_t(1) << 16, opaque, alpha,
                    columns);
}

// What a one-colour picture's pixel `u` (premultiplied) becomes under the
// command's colour: tinted, then scaled by the opacity. A white picture takes the
// tint as its colour (premultiplied) under its own alpha.
uint32_t uniformShade(uint32_t u, Color4B colour, bool tintAsSource) {
    if (tintAsSource) return scalePixel(packed(Texture2D::premultiplied(colour)), u >> 24);
    const uint32_t tinted = mul255(u & 0xff, colour.r) | mul255((u >> 8) & 0xff, colour.g) << 8 |
                            mul255((u >> 16) & 0xff, colour.b) << 16 | (u & 0xff000000u);
    return colour.a == 255 ? tinted : scalePixel(tinted, colour.a);
}

}  // namespace

void Compositor::fillOver(const Target& target, const PixelBox& box, uint32_t premul) {
    if (premul == 0) return;
#ifdef VARNELLE_OWN_AVX2
    if (premul >> 24 != 255 && hasAvx2() && ownLoops()) {
        fillOverAvx2(pixman_image_get_data(target.image), pixman_image_get_stride(target.image) / 4,
                     box.intersect(PixelBox::sized(target.width, target.height)), premul);
        ++counters_.composites;
        counters_.pixels += box.area();
        return;
    }
#endif
    const pixman_color_t colour = pixmanColor(premul & 0xff, (premul >> 8) & 0xff, (premul >> 16) & 0xff, premul >> 24);
    const pixman_rectangle16_t r{int16_t(box.x0), int16_t(box.y0), uint16_t(box.width()), uint16_t(box.height())};
    pixman_image_fill_rectangles(PIXMAN_OP_OVER, target.image, &colour, 1, &r);
    ++counters_.composites;
    counters_.pixels += box.area();
}

void Compositor::fill(const Target& target, const PixelBox& area, Color4B straight) {
    const PixelBox box = area.intersect(PixelBox::sized(target.width, target.height));
    if (box.empty() || !target.image) return;
    const pixman_color_t c = color16(Texture2D::premultiplied(straight));
    const pixman_rectangle16_t r{int16_t(box.x0), int16_t(box.y0), uint16_t(box.width()), uint16_t(box.height())};
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, target.image, &c, 1, &r);
    ++counters_.composites;
    counters_.pixels += box.area();
}

bool Compositor::covers(const Target& target, const DrawCommand& c, const PixelBox& box) {
    if (c.blend != BlendMode::Normal || c.color.a != 255) return false;
    if (c.kind == DrawCommand::Kind::Fill) return true;
    if (c.kind == DrawCommand::Kind::Picture) {
        SoftPicture* soft = source(c);
        if (!soft || !soft->isOpaque()) return false;
    }
    double m[6];
    if (!c.deviceToLocal(target.height, m)) return false;
    if (isUpright(m)) return coverage(c, target.height).contains(box);
    const double lo[2] = {std::min(0.0, double(c.quad.width)), std::min(0.0, double(c.quad.height))};
    const double hi[2] = {std::max(0.0, double(c.quad.width)), std::max(0.0, double(c.quad.height))};
    const double e = 1e-3;
    const double xs[2] = {box.x0 + 0.5, box.x1 - 0.5}, ys[2] = {box.y0 + 0.5, box.y1 - 0.5};
    for (double x : xs)
        for (double y : ys) {
            const double lx = m[0] * x + m[1] * y + m[2], ly = m[3] * x + m[4] * y + m[5];
            if (lx < lo[0] + e || lx > hi[0] - e || ly < lo[1] + e || ly > hi[1] - e) return false;
        }
    return true;
}

void Compositor::draw(const Target& target, const DrawCommand& c, const PixelBox& area) {
    if (area.empty() || !target.image) return;
    if (c.kind == DrawCommand::Kind::Fill) {
        fill(target, area, c.color);
        return;
    }
    double local[6];
    if (!c.deviceToLocal(target.height, local)) return;
    if (c.color.a == 0) return;
    const bool upright = isUpright(local);
    // Upright quads cover exactly the pixels whose centres they hold; the picture is
    // then sampled with its edge texels repeated, so no rounding of the transform
    // can leave a hole at an edge.
    PixelBox box = upright ? area.intersect(coverage(c, target.height)) : area;
    // Pictures are sampled from one origin per command, whatever part is drawn, so
    // that drawing a part again (or in bands) gives exactly the same pixels.
    const PixelBox whole = c.deviceBox(target.width, target.height);
    const PixelBox origin(whole.x0, whole.y0, whole.x0, whole.y0);
    box = box.intersect(PixelBox::sized(target.width, target.height));
    if (box.empty()) return;
    if (c.kind == DrawCommand::Kind::Solid) drawSolid(target, c, local, upright, box, origin);
    else drawPicture(target, c, local, upright, box, origin);
}

void Compositor::drawSolid(const Target& target, const DrawCommand& c, const double local[6], bool upright,
                           const PixelBox& box, const PixelBox& origin) {
    const Color4B premul = Texture2D::premultiplied(c.color);
    if (upright) {
        fillOver(target, box, packed(premul));
        return;
    }
    Held src(solid(premul));
    Held mask(squareMask());
    const double toUnit[6] = {kMaskSide / c.quad.width, 0, 0, 0, kMaskSide / c.quad.height, 0};
    if (!src.p || !mask.p || !setTransform(mask.p, local, toUnit, origin)) return;
    pixman_image_composite32(PIXMAN_OP_OVER, src.p, mask.p, target.image, 0, 0, box.x0 - origin.x0,
                             box.y0 - origin.y0, box.x0, box.y0, box.width(), box.height());
    ++counters_.composites;
    counters_.pixels += box.area();
}

void Compositor::drawPicture(const Target& target, const DrawCommand& c, const double local[6], bool upright,
                             PixelBox box, const PixelBox& origin) {
    SoftPicture* soft = source(c);
    if (!soft) return;
    // Whole texels, as SDL's copies take them.
    const int sx0 = int(std::lround(c.source.getMinX())), sy0 = int(std::lround(c.source.getMinY()));
    const int sw = int(std::lround(c.source.size.width)), sh = int(std::lround(c.source.size.height));
    if (sw <= 0 || sh <= 0) return;
    const PixelBox picture = PixelBox::sized(c.texture->getPixelsWide(), c.texture->getPixelsHigh());
    PixelBox part = PixelBox(sx0, sy0, sx0 + sw, sy0 + sh).intersect(picture).intersect(soft->content());
    if (part.empty()) return;

    const bool tint = !isWhite(c.color);
    const bool additive = c.blend == BlendMode::Additive;
    if (upright && !additive && soft->isUniform()) {
        // One colour wherever it lies: a solid fill of the pixels it covers.
        DrawCommand shown;
        if (!c.restrictTo(part, &shown)) return;
        box = box.intersect(coverage(shown, target.height));
        if (box.empty()) return;
        fillOver(target, box, uniformShade(soft->uniformColour(), c.color, tint && soft->isWhite()));
        ++counters_.solidPictures;
        return;
    }
    const bool tintAsSource = tint && !additive && soft->isWhite();
    const Color3B rgb(c.color.r, c.color.g, c.color.b);
    SoftPicture::Plane plane = soft->plane();
    if (wantsTintedCopy(c, *soft)) plane = readOnly_ ? soft->tintedIfMade(rgb) : soft->tinted(rgb);
    if (!plane.bits) return;
    part = part.intersect(plane.box);
    if (part.empty()) return;
    if (upright) {
        // Only where the part that is not transparent lies.
        DrawCommand shown;
        if (!c.restrictTo(part, &shown)) return;
        box = box.intersect(coverage(shown, target.height));
        if (box.empty()) return;
    }

    // Local to the part's texels: x across the quad's width, rows from its top edge down.
    const double ku = double(sw) / c.quad.width, kv = double(sh) / c.quad.height;
    const double su = c.flipX ? -ku : ku, sv = c.flipY ? kv : -kv;
    const double cu = sx0 - part.x0 + (c.flipX ? sw : 0), cv = sy0 - part.y0 + (c.flipY ? 0 : sh);
    const double toTexels[6] = {su, 0, cu, 0, sv, cv};
    double m[6];
    deviceToImage(local, toTexels, origin, m);
    const bool drawn = upright ? compositeUpright(target, c, plane, part, box, origin, m, tintAsSource)
                               : drawTurnedPart(target, c, plane, part, box, origin, m, tintAsSource);
    if (!drawn) return;
    ++counters_.composites;
    counters_.pixels += box.area();
}

bool Compositor::drawTurnedPart(const Target& target, const DrawCommand& c, const SoftPicture::Plane& plane,
                                const PixelBox& part, const PixelBox& box, const PixelBox& origin, const double m[6],
                                bool tintAsSource) {
    // Turned: our own loop (see drawTurned).
    uint32_t* dst = pixman_image_get_data(target.image);
    const int dstStride = pixman_image_get_stride(target.image) / 4;
    const int srcStride = plane.stride / 4;
    const uint32_t* src = plane.bits + size_t(part.y0 - plane.box.y0) * size_t(srcStride) + size_t(part.x0 - plane.box.x0);
    const int w = part.width(), h = part.height();
    const uint32_t a = c.color.a;
    if (c.blend == BlendMode::Additive) {
        // Colour and opacity scale r, g and b; the target's alpha stays (as SDL adds).
        const auto k = [&](uint8_t v) { return uint32_t((v * c.color.a + 127) / 255); };
        const uint32_t kr = k(c.color.r), kg = k(c.color.g), kb = k(c.color.b);
        drawTurned(dst, dstStride, box, origin, m, src, srcStride, w, h,
                   [=](uint32_t t) {
                       return mul255(t & 0xff, kr) | mul255((t >> 8) & 0xff, kg) << 8 |
                              mul255((t >> 16) & 0xff, kb) << 16;
                   },
                   [](uint32_t t, uint32_t d) { return addSaturated(t, d); });
    } else if (tintAsSource) {
        const uint32_t colour = packed(Texture2D::premultiplied(c.color));
        drawTurned(dst, dstStride, box, origin, m, src, srcStride, w, h,
                   [=](uint32_t t) { return scalePixel(colour, t >> 24); },
                   [](uint32_t t, uint32_t d) { return over(t, d); });
    } else if (a == 255) {
        drawTurned(dst, dstStride, box, origin, m, src, srcStride, w, h, [](uint32_t t) { return t; },
                   [](uint32_t t, uint32_t d) { return t >= 0xff000000u ? t : over(t, d); }, 255);
    } else {
        drawTurned(dst, dstStride, box, origin, m, src, srcStride, w, h,
                   [=](uint32_t t) { return scalePixel(t, a); },
                   [](uint32_t t, uint32_t d) { return over(t, d); }, a);
    }
    return true;
}

bool Compositor::compositeUpright(const Target& target, const DrawCommand& c, const SoftPicture::Plane& plane,
                                  const PixelBox& part, const PixelBox& box, const PixelBox& origin,
                                  const double m[6], bool tintAsSource) {
    const bool additive = c.blend == BlendMode::Additive;
    int sx = box.x0 - origin.x0, sy = box.y0 - origin.y0;
    int dx = 0, dy = 0;
    const bool whole = wholePixelOffset(m, &dx, &dy);
    if (!additive && !tintAsSource && ownLoops()) {
        // Our own loops: faster than pixman's scaled paths, and than its plain ones for our format.
        const int srcStride = plane.stride / 4;
        const uint32_t* src =
            plane.bits + size_t(part.y0 - plane.box.y0) * size_t(srcStride) + size_t(part.x0 - plane.box.x0);
        uint32_t* dst = pixman_image_get_data(target.image);
        const int dstStride = pixman_image_get_stride(target.image) / 4;
        if (whole)
            return drawWhole(dst, dstStride, box, sx + dx, sy + dy, src, srcStride, part.width(), part.height(),
                             plane.opaque, c.color.a);
        return drawScaled(dst, dstStride, box, sx, sy, m, src, srcStride, part.width(), part.height(), plane.opaque,
                          c.color.a);
    }
    // Otherwise through pixman, which wants the part as an image of its own.
    Held picturePart(partOf(plane, part));
    if (!picturePart.p) return false;
    if (whole) {
        sx += dx;
        sy += dy;
    } else {
        if (!setTransform(picturePart.p, m)) return false;
        pixman_image_set_repeat(picturePart.p, PIXMAN_REPEAT_PAD);
    }

    pixman_op_t op = PIXMAN_OP_OVER;
    Held src, mask;
    if (additive) {
        // Colour and opacity scale r, g and b; the target's alpha stays (as SDL adds).
        const auto k = [&](uint8_t v) { return uint8_t((v * c.color.a + 127) / 255); };
        src.p = pixman_image_ref(picturePart.p);
        mask.p = solid(Color4B(k(c.color.r), k(c.color.g), k(c.color.b), 0));
        if (mask.p) pixman_image_set_component_alpha(mask.p, 1);
        op = PIXMAN_OP_ADD;
    } else if (tintAsSource) {
        src.p = solid(Texture2D::premultiplied(c.color));
        mask.p = pixman_image_ref(picturePart.p);
    } else {
        src.p = pixman_image_ref(picturePart.p);
        if (c.color.a != 255) mask.p = solid(Color4B(0, 0, 0, c.color.a));
    }
    if (!src.p || (additive && !mask.p)) return false;
    // The picture's offset goes where it is sampled: the source, or the mask when
    // the picture is the mask.
    const int srcX = tintAsSource ? 0 : sx, srcY = tintAsSource ? 0 : sy;
    const int maskX = tintAsSource ? sx : 0, maskY = tintAsSource ? sy : 0;
    pixman_image_composite32(op, src.p, mask.p, target.image, srcX, srcY, maskX, maskY, box.x0, box.y0, box.width(),
                             box.height());
    return true;
}

namespace {
long long& threadThreshold() {
    static long long pixels = 128 * 1024;
    return pixels;
}
bool& ownLoopsOn() {
    static bool on = true;
    return on;
}
double& threadMs() {
    static double ms = 8;
    return ms;
}
// Milliseconds a million pixels on one thread, a running mean of the large draws so far.
double& costPerMegapixel() {
    static double ms = 0;
    return ms;
}
void noteCost(double ms, long long pixels) {
    // Only draws as large as those the choice is about: small ones cost more a
    // pixel (their tiles lie where layers pile up) and are too short to time well.
    if (pixels < threadThreshold()) return;
    const double sample = ms * 1e6 / double(pixels);
    double& mean = costPerMegapixel();
    mean = mean > 0 ? 0.75 * mean + 0.25 * sample : sample;
}
// CPU time of the calling thread.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
}  // namespace

void Compositor::setOwnLoops(bool on) { ownLoopsOn() = on; }
bool Compositor::ownLoops() { return ownLoopsOn(); }
void Compositor::setPixelsForThreads(long long pixels) { threadThreshold() = pixels; }
long long Compositor::pixelsForThreads() { return threadThreshold(); }
void Compositor::setThreadsFromMs(double ms) { threadMs() = ms; }
double Compositor::threadsFromMs() { return threadMs(); }
double Compositor::msPerMegapixel() { return costPerMegapixel(); }

SoftPicture* Compositor::source(const DrawCommand& c) {
    if (!c.texture) return nullptr;
    SoftPicture* soft = c.texture->softPicture();
    if (readOnly_) return soft->isReady() ? soft : nullptr;
    return soft->prepareSource() ? soft : nullptr;
}

void Compositor::prepare(const std::vector<DrawCommand>& commands) {
    for (const DrawCommand& c : commands) {
        if (c.kind != DrawCommand::Kind::Picture || !c.texture) continue;
        SoftPicture* soft = c.texture->softPicture();
        if (!soft->prepareSource()) continue;
        if (wantsTintedCopy(c, *soft)) soft->tinted(Color3B(c.color.r, c.color.g, c.color.b));
    }
}

void Compositor::drawAreas(const Target& target, const std::vector<DrawCommand>& commands,
                           const std::vector<PixelBox>& boxes, const std::vector<PixelBox>& areas, Color4B clear) {
    for (const PixelBox& area : areas) {
        size_t start = 0;
        bool covered = false;
        for (size_t i = commands.size(); i-- > 0;) {
            if (!boxes[i].contains(area) || boxes[i].empty()) continue;
            if (covers(target, commands[i], area)) {
                start = i;
                covered = true;
                break;
            }
        }
        if (covered)
            ++counters_.skippedClears;
        else
            fill(target, area, clear);
        for (size_t i = start; i < commands.size(); ++i) {
            const PixelBox part = boxes[i].intersect(area);
            if (!part.empty()) draw(target, commands[i], part);
        }
    }
}

void Compositor::drawBoxes(const Target& target, const std::vector<DrawCommand>& commands,
                           const std::vector<PixelBox>& boxes, const std::vector<PixelBox>& areas, Color4B clear) {
    long long pixels = 0;
    for (const PixelBox& a : areas) pixels += a.area();
    WorkerPool& pool = WorkerPool::instance();
    const int bands = std::min(pool.size(), target.height / DamageGrid::kTile);
    const bool slow = threadsFromMs() <= 0 || costPerMegapixel() * double(pixels) / 1e6 >= threadsFromMs();
    if (pixels < pixelsForThreads() || bands < 2 || !target.image || !slow) {
        const double start = threadCpuMs();
        drawAreas(target, commands, boxes, areas, clear);
        noteCost(threadCpuMs() - start, pixels);
        return;
    }
    // Bands of whole tile rows, each drawn on a thread with an image of its own
    // over the same pixels.
    prepare(commands);
    uint32_t* bits = pixman_image_get_data(target.image);
    const int stride = pixman_image_get_stride(target.image);
    const int rows = (target.height / DamageGrid::kTile + bands - 1) / bands * DamageGrid::kTile;
    auto parts = std::vector<Compositor>(size_t(bands));
    std::vector<double> bandMs(size_t(bands), 0.0);
    WorkerPool::instance().run(bands, [&](int band) {
        const double start = threadCpuMs();
        struct Timed {
            double start;
            double& out;
            ~Timed() { out = threadCpuMs() - start; }
        } timed{start, bandMs[size_t(band)]};
        const PixelBox strip(0, band * rows, target.width, std::min(target.height, (band + 1) * rows));
        std::vector<PixelBox> mine;
        for (const PixelBox& a : areas)
            if (!a.intersect(strip).empty()) mine.push_back(a.intersect(strip));
        Compositor& c = parts[size_t(band)];
        c.readOnly_ = true;
        Held image(pixman_image_create_bits(kPixmanPremultiplied, target.width, target.height, bits, stride));
        if (!image.p) return;
        c.drawAreas(Target{image.p, target.width, target.height}, commands, boxes, mine, clear);
    });
    for (const Compositor& c : parts) {
        counters_.composites += c.counters_.composites;
        counters_.pixels += c.counters_.pixels;
        counters_.skippedClears += c.counters_.skippedClears;
        counters_.solidPictures += c.counters_.solidPictures;
    }
    counters_.threads = std::max(counters_.threads, bands);
    // What one thread would have taken, about: the bands' CPU time added up.
    double cpu = 0;
    for (double ms : bandMs) cpu += ms;
    noteCost(cpu, pixels);
}

}  // namespace engine
