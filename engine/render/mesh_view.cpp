/*
 * Builds four unit meshes on first use and shares them among the views. Each draw copies the
 * chosen mesh's points into the view's own vertices, with the light worked out on the CPU and
 * baked into their colour, while the indices go to the painter as they are. The positions stay in
 * the object's space for the painter to project.
 */
#include "engine/render/mesh_view.h"

#include <array>

namespace {

struct Mesh {
  struct Point {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
  };

  // A sheet of `columns` by `rows` quads. `place` gives the position and normal for a uv in 0..1.
  Mesh& Add(int columns, int rows, auto&& place) {
    const int first = Count(points);
    for (int row = 0; row <= rows; ++row) {
      for (int column = 0; column <= columns; ++column) {
        const Vec2 uv = Vec2(column, row) / Vec2(columns, rows);
        const auto [position, normal] = place(uv);
        points.push_back({position, normal, uv});
        if (row == rows || column == columns) continue;
        const int corner = first + row * (columns + 1) + column;
        // The two triangles of a quad: with one column the steps are 0, 1, 3 and 0, 3, 2, since a
        // row holds one point more than it has quads.
        for (const int step : {0, 1, columns + 2, 0, columns + 2, columns + 1})
          indices.push_back(corner + step);
      }
    }
    return *this;
  }

  // A unit square that reads the right way round from outside.
  Mesh& AddFace(Vec3 normal, Vec3 up, float distance) {
    const Vec3 right = glm::cross(normal, up);
    return Add(1, 1, [&](Vec2 uv) {
      return std::pair(normal * distance + right * (uv.x - 0.5f) + up * (uv.y - 0.5f), normal);
    });
  }

  std::vector<Point> points;
  std::vector<uint16_t> indices;
};

constexpr int kSegments = 24;
constexpr Vec3 kUp(0, 1, 0), kAway(0, 0, 1), kRightward(1, 0, 0);

// Round the y axis, with the seam at the back.
Vec3 Around(float turns) { return {-std::sin(2 * kPi * turns), 0, std::cos(2 * kPi * turns)}; }

Mesh Box() {
  Mesh mesh;
  for (const float side : {-1.0f, 1.0f}) {
    // The ends take another `up`, as kUp lies along their normal and the cross product would be
    // zero.
    mesh.AddFace(kAway * side, kUp, 0.5f)
        .AddFace(kRightward * side, kUp, 0.5f)
        .AddFace(kUp * side, kAway, 0.5f);
  }
  return mesh;
}

Mesh Cylinder() {
  Mesh mesh;
  mesh.Add(kSegments, 1,
           [](Vec2 uv) { return std::pair(Around(uv.x) / 2.0f + kUp * (uv.y - 0.5f), Around(uv.x)); });
  for (const Vec3 end : {kUp, -kUp}) {
    // Here uv.y runs from the centre to the rim. The caps have points of their own, so their
    // normals stay flat beside the side's round ones.
    mesh.Add(kSegments, 1, [&](Vec2 uv) { return std::pair((Around(uv.x) * uv.y + end) / 2.0f, end); });
  }
  return mesh;
}

Mesh Sphere() {
  return Mesh().Add(kSegments, kSegments / 2, [](Vec2 uv) {
    // Row 0 is the bottom pole, the middle row the equator and the last row the top pole.
    const Vec3 normal = Around(uv.x) * std::sin(kPi * uv.y) - kUp * std::cos(kPi * uv.y);
    return std::pair(normal / 2.0f, normal);
  });
}

const Mesh& MeshOf(MeshView::Shape shape) {
  // The order must match MeshView::Shape, whose value is the index.
  static const std::array<Mesh, 4> meshes = {Box(), Mesh().AddFace(-kAway, kUp, 0), Cylinder(), Sphere()};
  return meshes[static_cast<int>(shape)];
}

// 1 facing straight up, and never dark enough to muddy a flat colour.
float Brightness(Vec3 normal) {
  constexpr Vec3 kToSun(-0.3f, 0.8f, -0.52f);
  // Straight down gives about 0.52; straight at the sun would give 1.06, hence the cap.
  return std::min(1.0f, 0.76f + 0.3f * glm::dot(Normalized(normal), kToSun));
}

}  // namespace

MeshView::MeshView(Shape shape, Sprite sprite) : shape(shape), sprite(std::move(sprite)) { isSolid_ = true; }

void MeshView::Draw(Painter& painter) {
  const Mesh& mesh = MeshOf(shape);
  // The cofactors carry normals through any scale, even one that flattens.
  const glm::mat3 axes(Owner().Matrix());
  // Scaled by (2, 1, 1), the columns are (1, 0, 0), (0, 2, 0) and (0, 0, 2). Their lengths are
  // off, so Brightness normalizes the result.
  const glm::mat3 normals(glm::cross(axes[1], axes[2]), glm::cross(axes[2], axes[0]),
                          glm::cross(axes[0], axes[1]));
  const Rect pixels = sprite.PixelBounds();
  const Rect tile{sprite.UvAt(pixels.min), sprite.UvAt(pixels.max)};
  vertices_.clear();
  for (const Mesh::Point& point : mesh.points) {
    const float light = lit ? Brightness(normals * point.normal) : 1;
    // Whole tiles of scroll change nothing in a repeating sprite, so only the fraction is added,
    // which keeps the uv small however far it has scrolled.
    vertices_.push_back({point.position, tile.At(point.uv * repeats + glm::fract(scroll)),
                         color * Color{light, light, light}});
  }
  painter.Solid(sprite, vertices_, mesh.indices);
}
