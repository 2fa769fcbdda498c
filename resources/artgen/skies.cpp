// The clock window's three skies: one field of clouds, coloured for day, twilight and night.

#include "pictures.h"

#include <cmath>
#include <vector>

namespace klunk::art {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 240;

struct SkyColours {
    QColor top, middle, horizon;  // the sky, from the top down
    QColor cloudLit, cloudShade;  // cloud tops and bellies
    QColor rim;                   // colour of the cloud bellies: grey by day, sunset glow at dusk
};

struct Field {
    std::vector<double> density;  // 0 clear .. 1 thick cloud
    double at(int x, int y) const
    {
        x = std::clamp(x, 0, kWidth - 1);
        y = std::clamp(y, 0, kHeight - 1);
        return density[std::size_t(y) * kWidth + std::size_t(x)];
    }
};

// Puffy clouds: warped fractal noise, squashed vertically and kept to a band across the middle.
Field cloudField()
{
    Field f;
    f.density.resize(std::size_t(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const double wx = x + 40 * fbm(x / 220.0, y / 90.0, 3, 11);
            const double wy = y + 18 * fbm(x / 200.0 + 7, y / 80.0, 3, 12);
            const double n = fbm(wx / 150.0, wy / 55.0, 6, 42);
            const double band = 0.5 * std::exp(-std::pow((y - 120.0) / 70.0, 2)) - 0.2;
            const double lump = 0.25 * fbm(x / 400.0, 3.0, 2, 99);
            f.density[std::size_t(y) * kWidth + std::size_t(x)] = smoothstep(0.02, 0.42, n + band + lump);
        }
    }
    return f;
}

QImage paintSky(const Field& f, const SkyColours& c, bool stars)
{
    QImage img(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        const double t = double(y) / (kHeight - 1);
        const QColor sky = t < 0.5 ? mix(c.top, c.middle, t * 2) : mix(c.middle, c.horizon, (t - 0.5) * 2);
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const double d = f.at(x, y);
            // Light from above: the more cloud there is over a point, the darker its underside.
            const double above = 0.5 * (f.at(x, y - 6) + f.at(x - 3, y - 14));
            const double below = 0.5 * (f.at(x, y + 6) + f.at(x + 2, y + 12));
            // Bright crowns, soft grey inside, darker bellies where the cloud ends below.
            const double inside = smoothstep(0.2, 0.95, above);
            const double belly = inside * (1 - smoothstep(0.15, 0.8, below));
            const double billow = 0.22 * fbm(x / 26.0, y / 13.0, 4, 7) * smoothstep(0.1, 0.6, d);
            const double shade = std::clamp(0.4 * inside + 0.5 * belly + billow, 0.0, 1.0);
            QColor cloud = mix(c.cloudLit, c.cloudShade, shade);
            cloud = mix(cloud, c.rim, belly * 0.45);
            row[x] = mix(sky, cloud, smoothstep(0.0, 0.55, d)).rgb();
        }
    }
    if (stars) {
        Rng rng(1977);
        for (int i = 0; i < 220; ++i) {
            const int x = rng.below(kWidth);
            const int y = rng.below(kHeight - 30);
            if (f.at(x, y) > 0.02)
                continue;
            const int b = 170 + rng.below(86);
            const QColor star(b, b, std::min(255, b + 20));
            img.setPixel(x, y, star.rgb());
            if (rng.uniform() < 0.25) {
                const QColor glow = mix(QColor(img.pixel(std::min(x + 1, kWidth - 1), y)), star, 0.45);
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    if (x + dx >= 0 && x + dx < kWidth && y + dy >= 0)
                        img.setPixel(x + dx, y + dy, glow.rgb());
            }
        }
    }
    return img;
}

}  // namespace

QVector<Picture> skies()
{
    const Field field = cloudField();
    const SkyColours day{QColor(38, 98, 206),   QColor(86, 150, 228),  QColor(170, 208, 246),
                         QColor(255, 255, 255), QColor(150, 164, 190), QColor(168, 176, 204)};
    const SkyColours dusk{QColor(110, 34, 84),   QColor(226, 78, 40), QColor(255, 168, 64),
                          QColor(150, 132, 140), QColor(84, 70, 88),  QColor(255, 150, 90)};
    const SkyColours night{QColor(2, 2, 10),   QColor(8, 10, 26),  QColor(20, 24, 52),
                           QColor(54, 58, 80), QColor(24, 26, 40), QColor(20, 22, 34)};
    return {
        {"long1", quantise(paintSky(field, day, false), 256)},
        {"twisky1", quantise(paintSky(field, dusk, false), 256)},
        {"nisky1", quantise(paintSky(field, night, true), 256)},
    };
}

}  // namespace klunk::art
