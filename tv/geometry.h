// Points and rectangles in screen cells.
#pragma once

#include <algorithm>

using uchar = unsigned char;
using ushort = unsigned short;
using ulong = unsigned long;

// Cell coordinates with the usual componentwise arithmetic.
struct TPoint {
    int x = 0, y = 0;
    friend bool operator==(const TPoint &, const TPoint &) = default;
    TPoint &operator+=(const TPoint &p) {
        x += p.x;
        y += p.y;
        return *this;
    }
    TPoint &operator-=(const TPoint &p) {
        x -= p.x;
        y -= p.y;
        return *this;
    }
    friend TPoint operator+(TPoint a, const TPoint &b) { return a += b; }
    friend TPoint operator-(TPoint a, const TPoint &b) { return a -= b; }
};

// Half-open rectangle: a is the top-left cell, b is one past the bottom-right.
struct TRect {
    // A lies inside the rectangle and b lies just outside it.
    TPoint a, b;

    TRect() = default;
    TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

    // Shifts the rectangle by dx and dy without changing its size.
    TRect &move(int dx, int dy) {
        a.x += dx;
        a.y += dy;
        b.x += dx;
        b.y += dy;
        return *this;
    }
    // Moves both corners outward by dx and dy; negative values shrink it, so (0,0,10,5) grown by
    // -1,-1 becomes (1,1,9,4).
    TRect &grow(int dx, int dy) {
        a.x -= dx;
        a.y -= dy;
        b.x += dx;
        b.y += dy;
        return *this;
    }
    // The result can be empty, with a not less than b on some axis, so callers check isEmpty.
    TRect &intersect(const TRect &r) {
        a.x = std::max(a.x, r.a.x);
        a.y = std::max(a.y, r.a.y);
        b.x = std::min(b.x, r.b.x);
        b.y = std::min(b.y, r.b.y);
        return *this;
    }
    // The bounding box of both; an empty r still stretches it to cover r's corners.
    TRect &Union(const TRect &r) {
        a.x = std::min(a.x, r.a.x);
        a.y = std::min(a.y, r.a.y);
        b.x = std::max(b.x, r.b.x);
        b.y = std::max(b.y, r.b.y);
        return *this;
    }
    // Cells in column b.x or row b.y are outside.
    bool contains(const TPoint &p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
    bool isEmpty() const { return a.x >= b.x || a.y >= b.y; }
    friend bool operator==(const TRect &, const TRect &) = default;
};
