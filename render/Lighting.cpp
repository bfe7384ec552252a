#include "render/Lighting.h"

#include "render/ShaderProgram.h"

namespace render {

// The light worked out per vertex. The models are low-poly with flat faces, so a face's light is
// the same at each of its corners and nothing is lost; only the sun's shadow changes across a face.
// The ambient term fades from the ground's bounce below to the sky's light above, so shaded sides
// stay readable. The light's projection is orthographic, so a point's place in the shadow map
// interpolates exactly across a face too. That place is pushed out along the normal, more on faces
// the light grazes, so surfaces do not shadow themselves.
const char* const kLitVertex = R"(
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform mat4 uLightViewProjection;
out vec3 vShadeColour;  // what the point shows in the shade
out vec3 vSunColour;    // what the sun adds where it reaches
out vec3 vShadowCoord;

void light(vec3 base, vec3 normal, vec3 world, float glow) {
  vec3 n = normalize(normal);
  float facing = max(dot(n, -uLightDirection), 0.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vShadeColour = base * (ambient + glow);
  vSunColour = base * uLightColor * facing;
  vec3 lifted = world + n * (0.03 + 0.05 * (1.0 - facing));
  vShadowCoord = (uLightViewProjection * vec4(lifted, 1.0)).xyz * 0.5 + 0.5;
}
)";

// One lookup in the shadow map is a filtered 2x2 comparison, which gives the shadows a soft rim.
// The map's border reads as lit, so points outside it need no test of their own.
const char* const kLitShading = R"(
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
in vec3 vShadeColour;
in vec3 vSunColour;
in vec3 vShadowCoord;

vec3 litColour() {
  float sun = 1.0;
  if (uShadowStrength > 0.0)
    sun = mix(1.0, texture(uShadowMap, vec3(vShadowCoord.xy, vShadowCoord.z - 0.0015)), uShadowStrength);
  return vShadeColour + vSunColour * sun;
}
)";

void applyLighting(const ShaderProgram& shader, const Lighting& light) {
  shader.set("uLightDirection", light.direction);
  shader.set("uLightColor", light.color);
  shader.set("uSkyAmbient", light.ambient);
  shader.set("uGroundAmbient", light.groundAmbient);
  glUniform1f(shader.uniform("uShadowStrength"), light.shadowMap ? light.shadowStrength : 0.0f);
  shader.set("uLightViewProjection", light.lightViewProjection);
  shader.set("uShadowMap", 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, light.shadowMap);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace render
