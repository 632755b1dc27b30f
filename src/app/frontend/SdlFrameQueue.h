#pragma once

#include <SDL_render.h>

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "app/frontend/CoverSet.h"
#include "app/frontend/DrawTarget.h"

namespace app::frontend {

/// One frame's drawing calls onto an SDL renderer, held until the frame ends and then made without what
/// opaque fills drawn after them paint over, and without what lies outside the output. Each call is drawn
/// whole or through clip boxes, which the renderer applies pixel by pixel, so the picture is the same as
/// when every call is made as it comes. Meant for the software renderer, which pays for every pixel.
class SdlFrameQueue {
 public:
  /// `surface`, when given, is the software renderer's output: opaque fills in whole pixels are written into
  /// it directly, with plain stores (SDL fills with stores that bypass the cache, and the next call drawn
  /// over those pixels then waits for memory).
  SdlFrameQueue(SDL_Renderer* renderer, SDL_Surface* surface) : renderer_(renderer), surface_(surface) {}

  /// Starts holding calls for an output of `width` by `height` pixels.
  void Begin(int width, int height);
  bool active() const { return active_; }
  /// Triangles as SDL_RenderGeometry takes them; false, as SDL would say, for indices it would refuse.
  bool Triangles(std::span<const DrawVertex> vertices, std::span<const int> indices, bool blend);
  void Rects(std::span<const SDL_FRect> rects, Rgba8 color, bool blend);
  /// A copy of `source` of `texture` (all of it when null) onto `target`, tinted by `tint`.
  void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target, Rgba8 tint);
  void Clip(const SDL_Rect* clip);
  /// Makes the held calls and stops holding.
  void Finish();

 private:
  enum class Kind : unsigned char { Triangles, Rects, Copy };
  struct Command {
    Kind kind = Kind::Rects;
    bool blend = false;
    Rgba8 color;  // of the rectangles, or a copy's tint
    std::optional<SDL_Rect> clip;
    int first = 0;  // into groups_ or rects_
    int count = 0;
    PixelBox bounds;  // around everything the call may draw
    // Triangles from this group on are all drawn, as they came: the renderer changes how it blends the rest
    // of an unblended call after a pair it drew as a rectangle.
    int keptFrom = 0;
    SDL_Texture* texture = nullptr;
    std::optional<SDL_Rect> source;
    SDL_FRect target{};
    int emitFirst = 0;
    int emitCount = 0;
  };
  /// Triangles in a row that share corners, kept together: the renderer draws a pair that makes an upright
  /// rectangle as a rectangle, so a pair is never split.
  struct Group {
    int firstIndex;
    int indexCount;
    PixelBox bounds;
  };
  /// One drawing call to make: a command's triangles or rectangles from `first`, through `clip` or the
  /// command's own.
  struct Emit {
    std::optional<SDL_Rect> clip;
    int first;
    int count;
  };

  Command Start(Kind kind, bool blend, Rgba8 color) const;
  PixelBox Region(const Command& c) const;
  void Plan(Command& c);
  void PlanTriangles(const Command& c, const PixelBox& region);
  void PlanRects(const Command& c, const PixelBox& region);
  void PlanCopy(const Command& c, const PixelBox& region);
  void AddCover(const Command& c, const PixelBox& region);
  void SetClip(const std::optional<SDL_Rect>& clip);
  void Make(const Command& c, const Emit& e);
  /// Writes the opaque rectangles of `e` in whole pixels into the surface; the others go to the renderer.
  void FillDirectly(const Command& c, const Emit& e);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  bool active_ = false;
  PixelBox screen_;
  std::optional<SDL_Rect> clip_;
  std::optional<SDL_Rect> madeClip_;
  std::vector<Command> commands_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Group> groups_;
  std::vector<SDL_FRect> rects_;
  std::vector<Emit> emits_;
  std::vector<int> madeIndices_;
  std::vector<SDL_FRect> madeRects_;
  std::vector<SDL_FRect> madeOther_;
  std::vector<PixelBox> pieces_;
  std::vector<PixelBox> boxes_;
  std::vector<PixelBox> visible_;
  std::vector<PixelBox> seen_;  // of each group of the batch being planned, empty when hidden
  std::vector<std::pair<PixelBox, SDL_FRect>> clipped_;  // rectangles drawn through a clip box each
  CoverSet cover_;
};

}  // namespace app::frontend
