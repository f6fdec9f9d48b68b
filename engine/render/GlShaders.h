#pragma once
// GLSL sources of the GL backend, without their version header: GlBackend prepends
// "#version 330 core" on the desktop; GLES 3.0 takes "#version 300 es" and the precision lines.
namespace engine::gl {

inline constexpr const char* kDesktopHeader = "#version 330 core\n";
inline constexpr const char* kEsHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n";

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
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  vUv = aUv * uTexScale;
  vColor = aColor;
  vLightPos = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFs = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLightPos;
uniform sampler2D uTexture;
uniform sampler2D uShadowMap;
uniform vec4 uColor;
uniform int uEmissive;
uniform int uLit;
uniform int uShadows;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uShadowStrength;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
layout(location = 0) out vec4 fragColor;

float ShadowFactor(vec3 n) {
  vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float slope = 1.0 - clamp(dot(n, -uLightDir), 0.0, 1.0);
  float bias = 0.0008 + 0.0025 * slope;
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) {
      float d = texture(uShadowMap, p.xy + vec2(float(x), float(y)) * texel).r;
      lit += p.z - bias > d ? 0.0 : 1.0;
    }
  lit /= 9.0;
  // Fade out towards the edge of the shadow area.
  vec2 edge = min(p.xy, 1.0 - p.xy);
  float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
  return mix(1.0, lit, fade);
}

void main() {
  vec4 base = texture(uTexture, vUv) * uColor * vColor;
  vec3 color = base.rgb;
  if (uEmissive == 0 && uLit == 1) {
    vec3 n = normalize(vNormal);
    float ndl = max(dot(n, -uLightDir), 0.0);
    float shadow = uShadows == 1 ? ShadowFactor(n) : 1.0;
    shadow = mix(1.0, shadow, uShadowStrength);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    // A little view-dependent sheen so flat walls do not look painted.
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 h = normalize(v - uLightDir);
    float specular = pow(max(dot(n, h), 0.0), 32.0) * 0.15 * shadow * ndl;
    color = base.rgb * (ambient + uLightColor * ndl * shadow) + uLightColor * specular;
  }
  if (uFog == 1) {
    float f = clamp((distance(vWorld, uCameraPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    color = mix(color, uFogColor, f * f * (3.0 - 2.0 * f));
  }
  fragColor = vec4(color, base.a);
}
)";

inline constexpr const char* kShadowVs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPosition, 1.0); }
)";

inline constexpr const char* kShadowFs = R"(
void main() {}
)";

inline constexpr const char* kFullscreenVs = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFs = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
  float t = dir.y;
  // Below the horizon the sky stays hazy near it, so it meets fogged distant ground seamlessly.
  vec3 color = t >= 0.0 ? mix(uHorizon, uTop, pow(t, 0.6)) : mix(uHorizon, uGround, smoothstep(0.0, 0.6, -t));
  float sun = max(dot(dir, -uSunDir), 0.0);
  color += uSunColor * (pow(sun, 600.0) * 1.5 + pow(sun, 12.0) * 0.18);
  fragColor = vec4(color, 1.0);
}
)";

inline constexpr const char* kBlurFs = R"(
in vec2 vNdc;
uniform sampler2D uScene;
uniform vec2 uCenter;
uniform float uStrength;
uniform int uSamples;
layout(location = 0) out vec4 fragColor;
void main() {
  vec2 uv = vNdc * 0.5 + 0.5;
  vec2 toCenter = uCenter - uv;
  vec3 sum = vec3(0.0);
  float weight = 0.0;
  for (int i = 0; i < 16; ++i) {
    if (i >= uSamples) break;
    float f = float(i) / float(uSamples);
    float w = 1.0 - f * 0.5;
    sum += texture(uScene, uv + toCenter * uStrength * f).rgb * w;
    weight += w;
  }
  fragColor = vec4(sum / weight, 1.0);
}
)";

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

inline constexpr const char* kParticleFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

inline constexpr const char* kUiVs = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in float aRadial;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out float vRadial;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vRadial = aRadial;
  gl_Position = vec4(aPosition.x / uViewport.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFs = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in float vRadial;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
  if (vRadial < 1.0) {
    // Radial fill clockwise from the top.
    vec2 d = vLocal - 0.5;
    float turn = atan(d.x, -d.y) / 6.28318530718;
    if (turn < 0.0) turn += 1.0;
    if (turn > vRadial) discard;
  }
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

}  // namespace engine::gl
