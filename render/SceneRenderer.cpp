#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/view/DirectionalLight.h"
#include "render/CameraView.h"
#include "render/EffectsRenderer.h"
#include "render/InterfaceRenderer.h"
#include "render/Lighting.h"
#include "render/MeshRenderer.h"
#include "render/ModelRenderer.h"
#include "render/RenderTarget.h"
#include "render/ShadowRenderer.h"
#include "render/SunShadowMap.h"
#include "render/TextRenderer.h"

namespace render {

namespace {

constexpr float kOverlayTextHeight = 16.0f;  // at the default 960-pixel-tall window
constexpr float kReferenceHeight = 960.0f;
// Texels of the sun's shadow map along each side: enough for crisp shadows of the site seen whole
// on a phone, cheap enough for a software rasteriser.
constexpr int kShadowMapSize = 512;

engine::Vec3 rgb(engine::Color c) { return engine::Vec3(c.r, c.g, c.b); }

Lighting lightingOf(const engine::World& world) {
  Lighting lighting;
  if (const engine::DirectionalLight* light = engine::DirectionalLight::main(world)) {
    lighting.direction = light->direction();
    lighting.color = rgb(light->color) * light->intensity;
    lighting.ambient = rgb(light->ambient);
    lighting.groundAmbient = rgb(light->groundAmbient);
    lighting.shadowStrength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
  } else {
    lighting.direction = glm::normalize(lighting.direction);
  }
  return lighting;
}

}  // namespace

SceneRenderer::SceneRenderer(std::optional<Font> font, RendererSettings settings)
    : target_(std::make_unique<RenderTarget>(settings.samples, settings.intoWindow)),
      meshes_(std::make_unique<MeshRenderer>()),
      models_(std::make_unique<ModelRenderer>()),
      sunShadows_(std::make_unique<SunShadowMap>(kShadowMapSize)),
      shadows_(std::make_unique<ShadowRenderer>()),
      effects_(std::make_unique<EffectsRenderer>()),
      interface_(std::make_unique<InterfaceRenderer>(font)),
      text_(std::make_unique<TextRenderer>(std::move(font))) {
  // Bubbles wrap and fit their text by the glyphs they are drawn with.
  if (interface_->glyphs().hasFont())
    interfaceList_.setTextMeasure([this](std::string_view text, int pixelHeight) {
      return interface_->measureText(text, pixelHeight);
    });
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::resize(int width, int height) { target_->resize(width, height); }
int SceneRenderer::width() const { return target_->width(); }
int SceneRenderer::height() const { return target_->height(); }
bool SceneRenderer::hasFont() const { return text_->hasFont(); }

FrameStats SceneRenderer::render(const engine::World& world) {
  if (target_->width() == 0) target_->resize(1, 1);  // never sized: draw something rather than divide by zero
  const engine::Vec2 size(static_cast<float>(target_->width()), static_cast<float>(target_->height()));
  const CameraView eye = CameraView::of(world, size.x / size.y);
  FrameStats stats;
  list_.collect(world, eye);
  effectsList_.collect(world, eye);
  const Lighting light = drawSunShadows(world, eye, stats);
  target_->bindForDrawing();
  glClearColor(eye.clearColor.r, eye.clearColor.g, eye.clearColor.b, 1.0f);
  glClearDepth(1.0);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  drawScene(eye, light, stats);
  // The interface smooths its own edges, so it is drawn over the resolved scene, where each of its
  // pixels is blended once rather than once per sample.
  target_->resolve();
  target_->bindResolvedForDrawing();
  drawScreen(world, size, stats);
  last_ = stats;
  return stats;
}

// The sun's depth pass over every solid look, before the frame itself.
Lighting SceneRenderer::drawSunShadows(const engine::World& world, const CameraView& eye, FrameStats& stats) {
  Lighting light = lightingOf(world);
  meshes_->upload(list_);
  models_->upload(list_);
  if (light.shadowStrength <= 0.0f) return light;
  sunShadows_->fit(eye, light.direction);
  sunShadows_->bindForDrawing();
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // thin parts throw shadows from either side
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  stats.drawCalls += meshes_->drawDepth(sunShadows_->lightViewProjection());
  stats.drawCalls += models_->drawDepth(sunShadows_->lightViewProjection());
  glDisable(GL_POLYGON_OFFSET_FILL);
  light.shadowMap = sunShadows_->texture();
  light.lightViewProjection = sunShadows_->lightViewProjection();
  return light;
}

// The 3D pass: the floors, the other opaque looks, then what blends over them. The floors cover the
// whole picture and everything stands on them, so they are painted first without the depth test:
// a software rasteriser with multisampling tests depth per sample and lights every pixel a
// triangle covers, hidden or not, so the largest surfaces are the ones to spare.
void SceneRenderer::drawScene(const CameraView& eye, const Lighting& light, FrameStats& stats) {
  stats.meshes = static_cast<int>(list_.meshCount() + list_.modelInstanceCount());
  stats.labels = static_cast<int>(list_.labels().size());
  stats.particles = static_cast<int>(effectsList_.particles().size());
  stats.lines = static_cast<int>(effectsList_.lineCount());
  stats.drawCalls += meshes_->drawFloors(eye, light);
  stats.drawCalls += models_->draw(eye, light);
  stats.drawCalls += meshes_->draw(eye, light);
  stats.drawCalls += shadows_->draw(list_, eye);
  stats.drawCalls += effects_->draw(effectsList_, eye);
  stats.drawCalls += text_->drawLabels(list_.labels(), eye);
}

// Over the scene: the game's interface, then the debug overlay over everything.
void SceneRenderer::drawScreen(const engine::World& world, engine::Vec2 size, FrameStats& stats) {
  interfaceList_.collect(world, size);
  stats.widgets = static_cast<int>(interfaceList_.items().size());
  stats.drawCalls += interface_->draw(interfaceList_, size);
  if (overlay_.visible()) {
    const float scale = std::max(size.y / kReferenceHeight, 0.5f);
    stats.drawCalls += text_->drawScreenPanel(overlay_.text(last_), engine::Vec2(std::round(8 * scale)),
                                              kOverlayTextHeight * scale, size);
  }
}

void SceneRenderer::present(int windowWidth, int windowHeight) {
  target_->blitToWindow(windowWidth, windowHeight);
}

Image SceneRenderer::capture() const { return target_->readPixels(); }

}  // namespace render
