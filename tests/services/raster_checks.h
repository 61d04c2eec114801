// Small measuring tools for the drawing tests: which pixels a shape set, whether they hang
// together, and how far they lie from the ideal curve.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "services/screen_services.h"

struct Point {
  int x = 0;
  int y = 0;
};

// Every pixel of `colour` on the screen, row by row.
inline std::vector<Point> PixelsOf(const ScreenServices& screen, int colour) {
  std::vector<Point> points;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (screen.PixelAt(x, y) == colour) points.push_back({x, y});
  return points;
}

// True when the pixels form one piece through horizontal, vertical and diagonal neighbours:
// a one-pixel outline without gaps.
inline bool EightConnected(const std::vector<Point>& points) {
  if (points.empty()) return false;
  std::vector<char> member(static_cast<std::size_t>(kScreenWidth * kScreenHeight), 0);
  auto index = [](int x, int y) { return static_cast<std::size_t>(y * kScreenWidth + x); };
  for (const Point& p : points) member[index(p.x, p.y)] = 1;
  std::vector<Point> stack{points.front()};
  member[index(points.front().x, points.front().y)] = 2;
  std::size_t reached = 0;
  while (!stack.empty()) {
    const Point p = stack.back();
    stack.pop_back();
    ++reached;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = p.x + dx;
        const int y = p.y + dy;
        if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) continue;
        if (member[index(x, y)] == 1) {
          member[index(x, y)] = 2;
          stack.push_back({x, y});
        }
      }
    }
  }
  return reached == points.size();
}

// Points of the ideal ellipse (cx + rx cos t, cy - ry sin t), densely sampled over the angles
// from `start` to `end` (end may exceed 2π).
inline std::vector<std::pair<double, double>> IdealArc(double cx, double cy, double rx, double ry,
                                                       double start, double end) {
  std::vector<std::pair<double, double>> points;
  constexpr int kSamples = 4000;
  for (int i = 0; i <= kSamples; ++i) {
    const double t = start + (end - start) * i / kSamples;
    points.emplace_back(cx + rx * std::cos(t), cy - ry * std::sin(t));
  }
  return points;
}

// The largest distance from a drawn pixel to the nearest ideal point.
inline double FarthestFromIdeal(const std::vector<Point>& drawn,
                                const std::vector<std::pair<double, double>>& ideal) {
  double worst = 0;
  for (const Point& p : drawn) {
    double best = 1e9;
    for (const auto& [x, y] : ideal) best = std::min(best, std::hypot(p.x - x, p.y - y));
    worst = std::max(worst, best);
  }
  return worst;
}

// The largest distance from an ideal point to the nearest drawn pixel: a gap shows up here.
inline double WidestGap(const std::vector<Point>& drawn,
                        const std::vector<std::pair<double, double>>& ideal) {
  double worst = 0;
  for (const auto& [x, y] : ideal) {
    double best = 1e9;
    for (const Point& p : drawn) best = std::min(best, std::hypot(p.x - x, p.y - y));
    worst = std::max(worst, best);
  }
  return worst;
}
