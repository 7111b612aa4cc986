#include "raster/line_rule.h"

#include <algorithm>
#include <cmath>

namespace {

int64_t FloorDiv(int64_t N, int64_t D) {
    int64_t q = N / D;
    if ((N % D != 0) && ((N < 0) != (D < 0)))
        --q;
    return q;
}

int64_t CeilDiv(int64_t N, int64_t D) {
    return -FloorDiv(-N, D);
}

// The largest r with r * r <= N (N >= 0).
int64_t SquareRootFloor(int64_t N) {
    auto r = static_cast<int64_t>(std::sqrt(static_cast<double>(N)));
    while (r * r > N)
        --r;
    while ((r + 1) * (r + 1) <= N)
        ++r;
    return r;
}

struct TSpan {
    int64_t From;
    int64_t To;
};

// Narrows Span to the x with Low <= K x + C <= High.
void Narrow(TSpan& Span, int64_t K, int64_t C, int64_t Low, int64_t High) {
    if (K == 0) {
        if (C < Low || C > High)
            Span = {1, 0};
        return;
    }
    if (K > 0) {
        Span.From = std::max(Span.From, CeilDiv(Low - C, K));
        Span.To = std::min(Span.To, FloorDiv(High - C, K));
    } else {
        Span.From = std::max(Span.From, CeilDiv(High - C, K));
        Span.To = std::min(Span.To, FloorDiv(Low - C, K));
    }
}

}  // namespace

void DrawLine(TPicture& Picture, TRasterPoint A, TRasterPoint B, uint32_t Colour, int Width) {
    const int64_t dx = B.X - A.X;
    const int64_t dy = B.Y - A.Y;
    const int64_t length2 = dx * dx + dy * dy;
    if (length2 == 0 || Width <= 0)
        return;
    // With P = 2 (c - A): 0 <= P . d <= 2 |d|^2 - 1 and |P x d| <= W |d|, the latter as
    // |P x d| <= floor(sqrt(W^2 |d|^2)) since P x d is an integer.
    const int64_t across = SquareRootFloor(int64_t{Width} * Width * length2);
    const int top = std::max(0, std::min(A.Y, B.Y) - Width);
    const int bottom = std::min(Picture.Height() - 1, std::max(A.Y, B.Y) + Width);
    for (int y = top; y <= bottom; ++y) {
        const int64_t py = 2 * (y - int64_t{A.Y}) + 1;
        const int64_t px0 = 1 - 2 * int64_t{A.X};  // P.x = 2 x + px0
        TSpan span{0, Picture.Width() - 1};
        // P . d = 2 dx x + (px0 dx + py dy)
        Narrow(span, 2 * dx, px0 * dx + py * dy, 0, 2 * length2 - 1);
        // P x d = 2 dy x + (px0 dy - py dx)
        Narrow(span, 2 * dy, px0 * dy - py * dx, -across, across);
        uint32_t* row = Picture.Row(y);
        for (int64_t x = span.From; x <= span.To; ++x)
            row[x] = Colour;
    }
}
