// Paper points of the working records into the drawing arrays g_drawX and g_drawY, and the
// corners of a quad in the order of a DWG solid.
#pragma once

#include <cstddef>

#include "profile/DwgLibrary.h"
#include "profile/ProfileRecords.h"

// Points 0..n-1 of the drawing arrays.
inline void PutPoints(const SKLADBA_BODU_2D* points, int n) {
  for (int k = 0; k < n && k < kDrawBufferSize; ++k) {
    g_drawX[k] = points[k].x;
    g_drawY[k] = points[k].y;
  }
}

template <std::size_t N>
inline void PutPoints(const SKLADBA_BODU_2D (&points)[N]) {
  PutPoints(points, static_cast<int>(N));
}

// The four corners into the drawing arrays.
inline void PutCorners(const SKLADBA_BODU_2D (&q)[4]) { PutPoints(q, 4); }

// Point 0 of the drawing arrays (the anchor of a text, the centre of a circle).
inline void PutPoint(double x, double y) {
  g_drawX[0] = x;
  g_drawY[0] = y;
}

// Points 0 and 1 of the drawing arrays.
inline void PutSegment(const SKLADBA_BODU_2D& a, const SKLADBA_BODU_2D& b) {
  g_drawX[0] = a.x;
  g_drawY[0] = a.y;
  g_drawX[1] = b.x;
  g_drawY[1] = b.y;
}

inline void SetQuad(SKLADBA_BODU_2D (&q)[4], SKLADBA_BODU_2D a, SKLADBA_BODU_2D b, SKLADBA_BODU_2D c,
                    SKLADBA_BODU_2D d) {
  q[0] = a;
  q[1] = b;
  q[2] = c;
  q[3] = d;
}
