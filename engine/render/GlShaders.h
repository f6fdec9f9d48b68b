/*
 * Keeps the shader text as raw string bodies that compile only once a version header and the
 * switch defines precede them. ToneMap is called by the mesh, sky, particle and composite fragment
 * shaders but defined only in kToneMapGlsl, so that text must come before theirs. The scene
 * shaders can write finished colours themselves or leave them unbounded for the bright, down, up
 * and composite passes, which apply the curve at the end. The full-screen passes read vNdc from
 * kFullscreenVs. Attribute locations, varyings and uniform names are the contract between paired
 * stages and the code that feeds them, so change them together.
 */
#pragma once
// GLSL sources of the GL backend, without their version header: GlBackend prepends
// "#version 330 core" on the desktop; GLES 3.0 takes "#version 300 es" and the precision lines.
// What stays the same for a whole frame (the preset's soft shadows, tone map, fog, blur) is a
// compile-time switch of a program variant, not a uniform: a software rasterizer runs both
// sides of a branch on a uniform, so a switched-off feature would still cost every pixel.
#include <cstdint>

namespace engine::gl {

// The switches, as bits of a variant; each becomes "#define NAME 1" (or 0) before the body.
inline constexpr uint32_t kShadows = 1u << 0, kSoftShadows = 1u << 1, kToneMapped = 1u << 2,
                          kFog = 1u << 3, kBlur = 1u << 4, kBloom = 1u << 5,
                          kVertexLighting = 1u << 6, kAllShapes = 1u << 7;
// One row per switch, so a walk over the table can define every name as 1 or 0. The bodies test
// with #if, and GLSL does not treat an undefined name there as 0, so a new switch needs a row
// here. For example, variant 9 is kShadows | kFog (1 + 8): SHADOWS and FOG become 1, the other six
// 0.
inline constexpr struct {
  // A single bit, tested against the variant's mask; no two rows share one.
  uint32_t bit;
  // The macro exactly as the bodies spell it, which can differ from the constant: kToneMapped is
  // TONE_MAP.
  const char* name;
} kShaderSwitches[] = {{kShadows, "SHADOWS"},
                       {kSoftShadows, "SOFT_SHADOWS"},
                       {kToneMapped, "TONE_MAP"},
                       {kFog, "FOG"},
                       {kBlur, "BLUR"},
                       {kBloom, "BLOOM"},
                       {kVertexLighting, "VERTEX_LIGHTING"},
                       {kAllShapes, "ALL_SHAPES"}};

// Must open the source: GLSL allows only white space and comments before #version. The newline
// ends the directive, so the text put after it starts on its own line.
inline constexpr const char* kDesktopHeader = "#version 330 core\n";
// ES gives fragment shaders no default float precision, and sampler2DShadow has none in any stage,
// so kMeshFs would not compile without these lines. Asking for highp int as well keeps int and
// float uniforms at the same precision in both stages of a program, which ES requires when they
// share a uniform.
inline constexpr const char* kEsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n"
    "precision highp sampler2DShadow;\n";

// The tone curve every preset shares, put before the fragment shaders that use it. Below the
// knee colours stay as authored; above it they roll off smoothly towards white, and what is
// brighter than white spills into the other channels so hot light goes white-hot, as on film.
inline constexpr const char* kToneMapGlsl = R"(
vec3 ToneMap(vec3 c) {
  c = max(c, vec3(0.0));
  float excess = max(max(c.r, c.g), c.b) - 1.0;
  c += vec3(max(excess, 0.0) * 0.2);
  // Rational shoulder: as smooth as an exponential one at the knee, and cheaper per pixel.
  const float knee = 0.75;
  vec3 over = max(c - knee, 0.0) / (1.0 - knee);
  return min(c, vec3(knee)) + (1.0 - knee) * over / (1.0 + over);
}
)";

// aModel is a mat4 attribute and fills locations 4 to 7, one column each, so nothing else may use
// those. vNormal keeps the instance's scale, which is why each user normalizes it first. uLightDir
// points away from the sun, hence the minus signs. Ambient light follows the normal's height:
// straight up takes all of uAmbientSky, straight down all of uAmbientGround, and a wall with n.y =
// 0 an even mix. The sheen is multiplied by ndl, so faces turned from the sun get none. The same
// formulas stand in kMeshFs for per-pixel lighting; keep the two in step.
inline constexpr const char* kMeshVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec2 uTexScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLightPos;
#if VERTEX_LIGHTING
// The sun's share and the sheen per vertex: on flat-shaded facets the sun's share is the same as
// per pixel, and the rasterizer's cheapest preset shades each pixel with a few multiplies.
uniform vec3 uLightDir;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
out vec3 vAmbient;
out vec2 vSun;  // the sun's angle term and the sheen
#endif
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // Instances turn and scale uniformly (baked parts come in world space with their own normals),
  // so the model matrix turns normals as well as its inverse transpose would, for less work.
  vNormal = mat3(aModel) * aNormal;
  vUv = aUv * uTexScale;
  vColor = aColor;
  vLightPos = uLightViewProj * world;
  gl_Position = uViewProj * world;
#if VERTEX_LIGHTING
  vec3 n = normalize(vNormal);
  float ndl = max(dot(n, -uLightDir), 0.0);
  vAmbient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
  vec3 h = normalize(normalize(uCameraPos - world.xyz) - uLightDir);
  vSun = vec2(ndl, pow(max(dot(n, h), 0.0), 32.0) * 0.15 * ndl);
#endif
}
)";

// Near fade comes first: with uNearFade = 3, a surface 1 m away is fully discarded, one at 2 m
// keeps half its pixels, and from 3 m all stay, as the thresholds run from 0.03125 to 0.96875.
// Points outside the shadow map count as lit, and shadows weaken over its outer twelfth so no
// border shows. The depth bias grows from 0.0008 facing the sun to 0.0033 edge-on, against
// self-shadowing. Emissive and unlit surfaces skip lighting but still take fog. Fog precedes the
// tone curve, so uFogColor is toned too; the 0.001 floor avoids dividing by zero when the range is
// empty.
inline constexpr const char* kMeshFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightPos;
#if VERTEX_LIGHTING
in vec3 vAmbient;
in vec2 vSun;
#endif
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform int uEmissive;
uniform float uEmission;
uniform int uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uShadowStrength;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uNearFade;  // m; 0: off
layout(location = 0) out vec4 fragColor;

// An ordered 4 x 4 threshold pattern: opaque surfaces thin out without sorting or blending.
float Dither() {
  const float pattern[16] = float[16](0.0, 8.0, 2.0, 10.0, 12.0, 4.0, 14.0, 6.0,
                                      3.0, 11.0, 1.0, 9.0, 15.0, 7.0, 13.0, 5.0);
  ivec2 p = ivec2(gl_FragCoord.xy) & 3;
  return (pattern[p.y * 4 + p.x] + 0.5) / 16.0;
}

#if SHADOWS
float ShadowFactor(float ndl) {
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float slope = 1.0 - clamp(ndl, 0.0, 1.0);
  float bias = 0.0008 + 0.0025 * slope;
  // Each tap compares four texels and blends them (linear compare filtering); nine taps a texel
  // and a half apart give a soft edge.
#if SOFT_SHADOWS
  vec2 texel = 1.5 / vec2(textureSize(uShadowMap, 0));
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * texel, p.z - bias));
  lit /= 9.0;
#else
  float lit = texture(uShadowMap, vec3(p.xy, p.z - bias));
#endif
  // Fade out towards the edge of the shadow area.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
  return mix(1.0, lit, fade);
}
#endif

void main() {
  if (uNearFade > 0.0) {
    float kept = (distance(vWorld, uCameraPos) - uNearFade / 3.0) / (uNearFade * 2.0 / 3.0);
    if (kept < Dither()) discard;
  }
  vec4 base = texture(uTexture, vUv) * uColor * vColor;
  vec3 color = uEmissive == 1 ? base.rgb * uEmission : base.rgb;
  if (uEmissive == 0 && uLit == 1) {
#if VERTEX_LIGHTING
    float ndl = vSun.x;
    vec3 ambient = vAmbient;
#else
    vec3 n = normalize(vNormal);
    float ndl = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
#endif
#if SHADOWS
    float shadow = mix(1.0, ShadowFactor(ndl), uShadowStrength);
#else
    float shadow = 1.0;
#endif
#if VERTEX_LIGHTING
    float specular = vSun.y * shadow;
#else
    // A little view-dependent sheen so flat walls do not look painted.
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 h = normalize(v - uLightDir);
    float specular = pow(max(dot(n, h), 0.0), 32.0) * 0.15 * shadow * ndl;
#endif
    color = base.rgb * (ambient + uLightColor * ndl * shadow) + uLightColor * specular;
  }
#if FOG
  float f = clamp((distance(vWorld, uCameraPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
  color = mix(color, uFogColor, f * f * (3.0 - 2.0 * f));
#endif
#if TONE_MAP
  color = ToneMap(color);
#endif
  fragColor = vec4(color, base.a);
}
)";

// Locations 0 and 4 match kMeshVs, so the same vertex and instance layout serves both. The
// position is the one kMeshVs passes on as vLightPos, and the depth stored here is what
// ShadowFactor compares against; a change to either transform must be made in both.
inline constexpr const char* kShadowVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPosition, 1.0); }
)";

// Empty because the pass needs only depth, which the rasterizer writes without any colour output.
// Texture alpha and the near-fade dither are not looked at, so a surface that is thinned out on
// screen still casts its whole shadow.
inline constexpr const char* kShadowFs = R"(
void main() {}
)";

// Builds one oversized triangle from gl_VertexID, with no vertex attributes: ids 0, 1 and 2 give
// (-1, -1), (3, -1) and (-1, 3), which covers the whole screen without a diagonal seam. Draw
// exactly three vertices. Across the visible part vNdc runs from -1 to 1. Depth lands on the far
// plane, so against a buffer cleared to 1 it passes a less-or-equal test but fails a strict less.
inline constexpr const char* kFullscreenVs = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel onto the near and far planes; their difference is the view ray, so the
// camera's position cancels out. The power 0.6 leaves the horizon colour quickly: at t = 0.1 the
// sky is already a quarter of the way to uTop. Below the horizon uGround takes over fully at t =
// -0.6. uSunDir points away from the sun. At its centre the three terms add up to 4.28 times
// uSunColor; where the dot product falls to 0.99, the disc is nearly gone and the haze remains.
inline constexpr const char* kSkyFs = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform int uToneMap;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float t = dir.y;
  // Below the horizon the sky stays hazy near it, so it meets fogged distant ground seamlessly.
  vec3 color = t >= 0.0 ? mix(uHorizon, uTop, pow(t, 0.6)) : mix(uHorizon, uGround, smoothstep(0.0, 0.6, -t));
  float sun = max(dot(dir, -uSunDir), 0.0);
  // The disc is far brighter than white, so bloom gives it a glow; the haze widens around it.
  color += uSunColor * (pow(sun, 600.0) * 4.0 + pow(sun, 12.0) * 0.22 + pow(sun, 3.0) * 0.06);
  if (uToneMap == 1) color = ToneMap(color);
  fragColor = vec4(color, 1.0);
}
)";

// Bloom: a bright pass at half size, a chain of halvings, then each level added onto the next
// larger one. Only what is brighter than white (emissive lights, flashes, fire, the sun) glows.
inline constexpr const char* kBrightFs = R"(
in vec2 vNdc;
uniform sampler2D uSource;
uniform vec2 uTexel;  // of the source
layout(location = 0) out vec4 fragColor;
vec3 Bright(vec3 c) {
  float peak = max(max(c.r, c.g), c.b);
  float soft = clamp(peak - 0.8, 0.0, 0.5);
  float amount = max(peak - 1.0, soft * soft) / max(peak, 0.0001);
  return c * amount;
}
void main() {
  vec2 uv = vNdc * 0.5 + 0.5;
  vec3 c = Bright(texture(uSource, uv + vec2(-0.5, -0.5) * uTexel).rgb);
  c += Bright(texture(uSource, uv + vec2(0.5, -0.5) * uTexel).rgb);
  c += Bright(texture(uSource, uv + vec2(-0.5, 0.5) * uTexel).rgb);
  c += Bright(texture(uSource, uv + vec2(0.5, 0.5) * uTexel).rgb);
  fragColor = vec4(min(c * 0.25, vec3(64.0)), 1.0);
}
)";

// uTexel must be that of the larger source level. When the size halves exactly, each output pixel
// is centred on a corner between source texels, and so are the four taps. With linear filtering
// each tap averages a 2 x 2 block, so together they weigh 16 texels equally, which keeps small
// bright spots from flickering as they move.
inline constexpr const char* kDownFs = R"(
in vec2 vNdc;
uniform sampler2D uSource;
uniform vec2 uTexel;  // of the source
layout(location = 0) out vec4 fragColor;
void main() {
  vec2 uv = vNdc * 0.5 + 0.5;
  vec3 c = texture(uSource, uv + vec2(-1.0, -1.0) * uTexel).rgb;
  c += texture(uSource, uv + vec2(1.0, -1.0) * uTexel).rgb;
  c += texture(uSource, uv + vec2(-1.0, 1.0) * uTexel).rgb;
  c += texture(uSource, uv + vec2(1.0, 1.0) * uTexel).rgb;
  fragColor = vec4(c * 0.25, 1.0);
}
)";

// Drawn additively onto the larger level: a tent over the smaller one.
inline constexpr const char* kUpFs = R"(
in vec2 vNdc;
uniform sampler2D uSource;
uniform vec2 uTexel;  // of the source
layout(location = 0) out vec4 fragColor;
void main() {
  vec2 uv = vNdc * 0.5 + 0.5;
  vec3 c = texture(uSource, uv).rgb * 4.0;
  c += texture(uSource, uv + vec2(-1.0, 0.0) * uTexel).rgb * 2.0;
  c += texture(uSource, uv + vec2(1.0, 0.0) * uTexel).rgb * 2.0;
  c += texture(uSource, uv + vec2(0.0, -1.0) * uTexel).rgb * 2.0;
  c += texture(uSource, uv + vec2(0.0, 1.0) * uTexel).rgb * 2.0;
  c += texture(uSource, uv + vec2(-1.0, -1.0) * uTexel).rgb;
  c += texture(uSource, uv + vec2(1.0, -1.0) * uTexel).rgb;
  c += texture(uSource, uv + vec2(-1.0, 1.0) * uTexel).rgb;
  c += texture(uSource, uv + vec2(1.0, 1.0) * uTexel).rgb;
  fragColor = vec4(c / 16.0, 1.0);
}
)";

// The scene image made final: smeared outwards from a centre when the radial blur is on, the
// bloom added and the tone curve applied when the scene is HDR (each a switch).
inline constexpr const char* kCompositeFs = R"(
in vec2 vNdc;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomStrength;
uniform int uBlurSamples;  // 2 to 16
uniform vec2 uBlurCenter;
uniform float uBlurStrength;
layout(location = 0) out vec4 fragColor;
void main() {
  vec2 uv = vNdc * 0.5 + 0.5;
#if BLUR
  vec2 toCenter = uBlurCenter - uv;
  vec3 sum = vec3(0.0);
  float weight = 0.0;
  for (int i = 0; i < 16; ++i) {
    if (i >= uBlurSamples) break;
    float f = float(i) / float(uBlurSamples);
    float w = 1.0 - f * 0.5;
    sum += texture(uScene, uv + toCenter * uBlurStrength * f).rgb * w;
    weight += w;
  }
  vec3 c = sum / weight;
#else
  vec3 c = texture(uScene, uv).rgb;
#endif
#if BLOOM
  c += texture(uBloom, uv).rgb * uBloomStrength;
#endif
#if TONE_MAP
  c = ToneMap(c);
#endif
  fragColor = vec4(c, 1.0);
}
)";

// A smaller view stretched onto the frame, unfiltered: each pixel of the view becomes a block
// of whole pixels, so facets keep crisp edges and their own colours.
inline constexpr const char* kUpscaleFs = R"(
uniform sampler2D uImage;
uniform vec2 uScale;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vec4(texelFetch(uImage, ivec2(gl_FragCoord.xy * uScale), 0).rgb, 1.0);
}
)";

// A landscape frame onto a portrait window, turned a quarter anticlockwise: the frame's top
// edge along the window's left edge.
inline constexpr const char* kTurnFs = R"(
in vec2 vNdc;
uniform sampler2D uImage;
layout(location = 0) out vec4 fragColor;
void main() {
  vec2 uv = vNdc * 0.5 + 0.5;
  fragColor = vec4(texture(uImage, vec2(uv.y, 1.0 - uv.x)).rgb, 1.0);
}
)";

// Fast approximate anti-aliasing on the final colours: where the luma of a pixel's corners
// differs enough, it blends along the edge's direction.
inline constexpr const char* kFxaaFs = R"(
in vec2 vNdc;
uniform sampler2D uImage;
uniform vec2 uTexel;
layout(location = 0) out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec2 uv = vNdc * 0.5 + 0.5;
  vec3 m = texture(uImage, uv).rgb;
  float lm = Luma(m);
  float nw = Luma(texture(uImage, uv + vec2(-1.0, -1.0) * uTexel).rgb);
  float ne = Luma(texture(uImage, uv + vec2(1.0, -1.0) * uTexel).rgb);
  float sw = Luma(texture(uImage, uv + vec2(-1.0, 1.0) * uTexel).rgb);
  float se = Luma(texture(uImage, uv + vec2(1.0, 1.0) * uTexel).rgb);
  float lo = min(lm, min(min(nw, ne), min(sw, se)));
  float hi = max(lm, max(max(nw, ne), max(sw, se)));
  if (hi - lo < max(0.0312, hi * 0.125)) {
    fragColor = vec4(m, 1.0);
    return;
  }
  vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 a = 0.5 * (texture(uImage, uv + dir * (1.0 / 3.0 - 0.5)).rgb +
                  texture(uImage, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
  vec3 b = a * 0.5 + 0.25 * (texture(uImage, uv - dir * 0.5).rgb +
                             texture(uImage, uv + dir * 0.5).rgb);
  float lb = Luma(b);
  fragColor = vec4(lb < lo || lb > hi ? a : b, 1.0);
}
)";

// Ids 0 to 3 give the corners of a triangle strip, so the attributes have to advance per instance,
// not per vertex. Corners lie at plus or minus 0.5, which makes aSize the full side length as long
// as uCamRight and uCamUp are unit vectors. aSpin is in degrees. The UV comes from the unturned
// corner, so the image turns with the quad: id 1 at 90 degrees moves from (0.5, -0.5) to (0.5,
// 0.5) but keeps UV (1, 0).
inline constexpr const char* kParticleVs = R"(
layout(location = 0) in vec3 aCenter;
layout(location = 1) in float aSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSpin;
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) - 0.5;
  float a = radians(aSpin);
  vec2 r = vec2(corner.x * cos(a) - corner.y * sin(a), corner.x * sin(a) + corner.y * cos(a));
  vec3 world = aCenter + (uCamRight * r.x + uCamUp * r.y) * aSize;
  vUv = corner + 0.5;
  vColor = aColor;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// The gain scales colour only, so coverage in alpha stays as it was. It comes before the curve:
// white at gain 2 is toned to about 0.96 instead of being cut off. Leave uToneMap at 0 when a
// later pass applies the curve, since a second run dulls the image: 1.0 becomes 0.875, then 0.833.
inline constexpr const char* kParticleFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uGain;
uniform int uToneMap;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  c.rgb *= uGain;
  if (uToneMap == 1) c.rgb = ToneMap(c.rgb);
  fragColor = c;
}
)";

// Positions are in pixels from the top left with y down, so y is flipped for clip space: in a 1280
// x 720 viewport, (320, 180) becomes (-0.5, 0.5). Every output is interpolated, so aRadial, aShape
// and aSize must be equal on all vertices of a quad, while aLocal runs from 0 to 1 across it.
inline constexpr const char* kUiVs = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in float aRadial;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec2 aSize;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out float vRadial;
out vec4 vShape;
out vec2 vSize;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vRadial = aRadial;
  vShape = aShape;
  vSize = aSize;
  gl_Position = vec4(aPosition.x / uViewport.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";

// Kind 0 draws the plain textured quad. Kinds are compared at the halves, so small interpolation
// errors cannot change the shape. Without ALL_SHAPES any kind above 3.5 is drawn as a ring and
// vRadial is ignored, so the variant must match the batch. A ring's radius field is its thickness,
// measured inwards: half size 20 and thickness 4 fill 16 to 20 pixels from the centre. A radial
// fill of 0.25 keeps the upper right quarter. Coverage falls across the outline: with softness 8,
// a point 2 pixels inside keeps 0.75 of its alpha.
inline constexpr const char* kUiFs = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in float vRadial;
in vec4 vShape;  // kind (0 none, 1 rect, 2 rounded, 3 ellipse, 4 ring, 5 triangle, 6 star), radius, softness
in vec2 vSize;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;

// Signed distances in pixels from the quad's centre `p`, negative inside; `h` is the half size.
float RoundedBox(vec2 p, vec2 h, float r) {
  r = min(r, min(h.x, h.y));
  vec2 q = abs(p) - h + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Ellipse(vec2 p, vec2 h) {
  return (length(p / h) - 1.0) * min(h.x, h.y);
}
// Triangles, stars and radial fills only in the full variant, which the batches that hold
// them ask for.
#if ALL_SHAPES
float Triangle(vec2 p, vec2 h) {  // pointing right
  vec2 q = vec2(p.x, abs(p.y));
  float edge = dot(q - vec2(h.x, 0.0), normalize(vec2(h.y, 2.0 * h.x)));
  return max(-h.x - p.x, edge);
}
float Star(vec2 p, float r) {  // five points, the top one up
  const vec2 k1 = vec2(0.809016994, -0.587785252);
  const vec2 k2 = vec2(-0.809016994, -0.587785252);
  p = vec2(abs(p.x), -p.y);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = 0.42 * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float t = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * t) * sign(p.y * ba.x - p.x * ba.y);
}
#endif

void main() {
#if ALL_SHAPES
  if (vRadial < 1.0) {
    // Radial fill clockwise from the top.
    vec2 d = vLocal - 0.5;
    float turn = atan(d.x, -d.y) / 6.28318530718;
    if (turn < 0.0) turn += 1.0;
    if (turn > vRadial) discard;
  }
#endif
  vec4 colour = texture(uTexture, vUv) * vColor;
  if (vShape.x > 0.5) {
    vec2 h = vSize * 0.5;
    vec2 p = (vLocal - 0.5) * vSize;
    float d;
    if (vShape.x < 1.5) d = RoundedBox(p, h, 0.0);
    else if (vShape.x < 2.5) d = RoundedBox(p, h, vShape.y);
    else if (vShape.x < 3.5) d = Ellipse(p, h);
#if ALL_SHAPES
    else if (vShape.x < 4.5) d = abs(length(p) - (min(h.x, h.y) - vShape.y * 0.5)) - vShape.y * 0.5;
    else if (vShape.x < 5.5) d = Triangle(p, h);
    else d = Star(p, min(h.x, h.y));
#else
    else d = abs(length(p) - (min(h.x, h.y) - vShape.y * 0.5)) - vShape.y * 0.5;
#endif
    // A soft edge is centred on the outline; a crisp one is antialiased over a pixel.
    float soft = max(vShape.z, 1.0);
    colour.a *= clamp(0.5 - d / soft, 0.0, 1.0);
    if (colour.a <= 0.0) discard;
  }
  fragColor = colour;
}
)";

}  // namespace engine::gl
