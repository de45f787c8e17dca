/*
 * Holds the GLSL text of the renderer's programs as vertex and fragment pairs, which meet through
 * matching out and in names. Both mesh vertex bodies start with the same instance inputs; one
 * leaves the lighting to the pixels, the other finishes most of it at the vertices. The depth pair
 * draws the scene through uLightViewProj, the matrix the mesh programs use to look their shadows
 * up. Mesh and billboard colours are worked in linear light and turned to sRGB at the end, while
 * the sky and the overlay stay in sRGB throughout. Attribute locations and uniform names are the
 * contract with the drawing code.
 */
#include "engine/render/ShaderSources.h"

namespace engine::shaders {
namespace {

// What every lit mesh program reads per vertex and per instance (the model matrix in four columns,
// the colour, the emission), and where an instance puts a vertex and its normal.
const char* const kMeshInstance = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec4 iColor;
layout(location = 7) in vec4 iEmission;

vec4 placeInstance(out vec3 normal) {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    // Inverse-transpose of a rotation-and-scale matrix without inverting: R S^-1 = M S^-2.
    vec3 s2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                   dot(model[2].xyz, model[2].xyz));
    normal = normalize(mat3(model) * (aNormal / max(s2, vec3(1e-8))));
    return model * vec4(aPosition, 1.0);
}

// Colours arrive in sRGB; converting them per vertex spares every pixel the powers.
vec3 linearOf(vec3 srgb) {
    return pow(max(srgb, vec3(0.0)), vec3(2.2));
}
)";

}  // namespace

// The shared prefix is joined on at start-up, so a static initializer in another source file must
// not read this string: it may still be empty there. placeInstance divides the normal by the
// squared column lengths before applying the model matrix. With a scale of (2, 1, 1), the normal
// (1, 1, 0) becomes (0.25, 1, 0), then (0.5, 1, 0), which is right for the stretched face before
// normalizing. uNormalOffset is in world units, and it moves only the shadow lookup, not the drawn
// position.
const std::string kMeshVertex = std::string(kMeshInstance) + R"(

uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;

out vec3 vWorldPos;
out vec3 vNormal;
out vec4 vColor;      // linear
out vec3 vEmission;   // linear
out vec4 vShadowPos;

void main() {
    vec3 n;
    vec4 world = placeInstance(n);
    vWorldPos = world.xyz;
    vNormal = n;
    vColor = vec4(linearOf(iColor.rgb), iColor.a);
    vEmission = linearOf(iEmission.rgb);
    // Looking the shadow up a little off the surface keeps lit faces free of acne.
    vShadowPos = uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0);
    gl_Position = uViewProj * world;
}
)";

// shadowFactor maps the light's clip space to 0..1 and counts anything outside the map as lit. The
// smaller of the two maps' answers wins, so a caster in either one shades the pixel. Faces turned
// from the sun skip the lookup, since their sun term is zero already. With uShadowStrength 0.6,
// full shadow leaves 0.4 of the sunlight and all of the ambient. Ambient blends by n.y: 1 takes
// the sky colour, -1 the ground, 0 half of each. Fog with a range of 50 to 150 is half strength at
// distance 100; the 1e-3 floor avoids dividing by zero when both ends are equal.
const char* const kMeshFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
in vec4 vShadowPos;

uniform vec3 uLightDir;      // the way the light travels
uniform vec3 uLightColor;    // linear, times intensity
uniform vec3 uAmbientSky;    // linear, times intensity
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;      // linear
uniform vec2 uFogRange;      // start, end
uniform float uFogOn;
uniform sampler2DShadow uShadowMap;
uniform sampler2DShadow uMoverMap;  // the movers', beside a kept map of the still city (or "lit")
uniform float uShadowOn;
uniform float uShadowSoft;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;

out vec4 fragColor;

vec3 toSrgb(vec3 c) { return pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2)); }

float shadowTap(vec3 p, vec2 offset) {
    return texture(uShadowMap, vec3(p.xy + offset * uShadowTexel, p.z));
}

float shadowFactor() {
    vec3 p = vShadowPos.xyz / vShadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float movers = texture(uMoverMap, p);
    if (uShadowSoft < 0.5) return min(shadowTap(p, vec2(0.0)), movers);
    // Four bilinear taps (each a 2x2 comparison) a texel apart: a soft 4x4 edge for 16 fetches.
    return min(movers, 0.25 * (shadowTap(p, vec2(-1.0, -1.0)) + shadowTap(p, vec2(1.0, -1.0)) +
                               shadowTap(p, vec2(-1.0, 1.0)) + shadowTap(p, vec2(1.0, 1.0))));
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 albedo = vColor.rgb;
    float ndl = max(dot(n, -uLightDir), 0.0);
    float lit = 1.0;
    if (uShadowOn > 0.5 && ndl > 0.0) lit = mix(1.0, shadowFactor(), uShadowStrength);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 color = albedo * (ambient + uLightColor * (ndl * lit)) + vEmission;
    float fog = uFogOn * clamp((distance(vWorldPos, uCameraPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    color = mix(color, uFogColor, fog);
    fragColor = vec4(toSrgb(color), vColor.a);
}
)";

// The tiers that light per vertex: a software renderer pays for every input and every operation
// of each pixel, so the sun's term and the ambient come ready from the vertices (exact on the flat
// faces the city is built of) and a pixel only looks its shadow up and takes its fog.
const std::string kVertexLitMeshVertex = std::string(kMeshInstance) + R"(

uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uNormalOffset;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPos;

out vec3 vBase;        // linear: ambient and emission, what a shadow leaves
out vec3 vDirect;      // linear: what the sun adds where nothing shades it
out vec3 vFromCamera;  // the fog's distance is taken per pixel: big ground faces span it
out vec3 vShadowPos;   // the light's projection is orthographic: no divide
out float vAlpha;

void main() {
    vec3 n;
    vec4 world = placeInstance(n);
    vec3 albedo = linearOf(iColor.rgb);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vBase = albedo * ambient + linearOf(iEmission.rgb);
    vDirect = albedo * uLightColor * max(dot(n, -uLightDir), 0.0);
    vFromCamera = world.xyz - uCameraPos;
    vShadowPos = (uLightViewProj * vec4(world.xyz + n * uNormalOffset, 1.0)).xyz * 0.5 + 0.5;
    vAlpha = iColor.a;
    gl_Position = uViewProj * world;
}
)";

// Here outside is 1 beyond the map's edges, and the max turns that into "lit" whatever the two
// lookups return. A uShadowOn of 0 makes the mix weight 0, so vDirect passes whole; both samplers
// are still read, so both need a depth texture with comparison bound. The clamp has to come before
// the square roots, which are undefined for negative input. For a linear 0.25, r is 0.5 and the
// result is 0.425 + 0.106 = 0.531, against 0.533 from the exact power; 0 and 1 come out exactly.
const char* const kVertexLitMeshFragment = R"(
in vec3 vBase;
in vec3 vDirect;
in vec3 vFromCamera;
in vec3 vShadowPos;
in float vAlpha;

uniform vec3 uFogColor;  // linear
uniform vec2 uFogRange;  // start, end
uniform float uFogOn;
uniform sampler2DShadow uShadowMap;
uniform sampler2DShadow uMoverMap;
uniform float uShadowOn;
uniform float uShadowStrength;

out vec4 fragColor;

void main() {
    // No branches: a software renderer runs both sides of one anyway.
    vec3 p = vShadowPos;
    float outside = float(any(lessThanEqual(p.xy, vec2(0.0))) || any(greaterThanEqual(p, vec3(1.0))));
    float shade = max(min(texture(uShadowMap, p), texture(uMoverMap, p)), outside);
    vec3 color = vBase + vDirect * mix(1.0, shade, uShadowStrength * uShadowOn);
    float fog = uFogOn * clamp((length(vFromCamera) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    color = clamp(mix(color, uFogColor, fog), 0.0, 1.0);
    // c^(1/2.2) within a few 255ths, from two square roots instead of three powers.
    vec3 r = sqrt(color);
    fragColor = vec4(0.85 * r + 0.15 * sqrt(r), vAlpha);
}
)";

// Locations 0 and 2 to 5 mean the same as in the mesh programs, so one vertex layout can feed
// both; the normal, colour and emission are simply not declared. The placement must stay the same
// as in placeInstance, or shadows would come away from the meshes that cast them. The normal
// offset is absent here because it belongs to the lookup.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uLightViewProj * (model * vec4(aPosition, 1.0));
}
)";

// Depth is written without any help from the shader. The empty body is there because Shader
// compiles and attaches a fragment stage for each program.
const char* const kDepthFragment = R"(
void main() {}
)";

// One triangle that covers the screen; the sky is a gradient by the height of the view ray.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = p * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// kSkyVertex makes the corners (-1, -1), (3, -1) and (-1, 3) from gl_VertexID alone, at depth 1,
// so over a depth buffer cleared to 1 the test must accept equal values or be off. Each pixel is
// unprojected to the far plane, and the camera position is taken away to get the ray. Above the
// horizon the square root makes the colour change fastest near it: h = 0.25 is already halfway to
// uSkyColor. Below, the blend is complete at h = -0.125. The power 900 draws a tight sun and 16 a
// wide glow; ten degrees off, only about 0.09 of uSunColor is left.
const char* const kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uSkyColor;      // sRGB
uniform vec3 uHorizonColor;  // sRGB
uniform vec3 uBelowColor;    // sRGB, under the horizon (the fog)
uniform vec3 uSunDir;        // the way the light travels
uniform vec3 uSunColor;      // sRGB
out vec4 fragColor;
void main() {
    vec4 w = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(w.xyz / w.w - uCameraPos);
    float h = dir.y;
    vec3 c = h >= 0.0 ? mix(uHorizonColor, uSkyColor, pow(clamp(h, 0.0, 1.0), 0.5))
                      : mix(uHorizonColor, uBelowColor, clamp(-h * 8.0, 0.0, 1.0));
    float sun = max(dot(dir, -uSunDir), 0.0);
    c += uSunColor * (pow(sun, 900.0) * 0.9 + pow(sun, 16.0) * 0.12);
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// The corner is turned by iParams.x radians first and then laid along the camera's right and up
// vectors, so the quad spins while still facing the view. Corners lie at half a unit, so
// iPosSize.w is the full side length: size 2 reaches 1 each way. vUv comes from the unturned
// corner, so whatever is drawn inside turns with the quad. Adding 0.5 before the cast rounds the
// shape number, so 0.9999 still gives 1. The max keeps negative colours out of pow, where the
// result is undefined.
const char* const kBillboardVertex = R"(
layout(location = 0) in vec2 aCorner;    // -0.5..0.5
layout(location = 1) in vec4 iPosSize;   // centre, size
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec2 iParams;    // rotation, shape
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform vec3 uCameraPos;
out vec2 vUv;
out vec4 vColor;  // linear
out float vDistance;
flat out int vShape;
void main() {
    float c = cos(iParams.x), s = sin(iParams.x);
    vec2 r = vec2(c * aCorner.x - s * aCorner.y, s * aCorner.x + c * aCorner.y);
    vec3 world = iPosSize.xyz + (uCameraRight * r.x + uCameraUp * r.y) * iPosSize.w;
    vUv = aCorner * 2.0;
    vColor = vec4(pow(max(iColor.rgb, vec3(0.0)), vec3(2.2)), iColor.a);
    vShape = int(iParams.y + 0.5);
    vDistance = distance(world, uCameraPos);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Shape 0 is a soft puff, opaque to r = 0.15 and gone at 1. Shape 1 is a disc with a narrow soft
// rim; its shading gives 1.1 at vUv (-0.5, 0.5) and 0.75 at (0.5, -0.5). Any other number fills
// the whole square. Pixels below 0.004 alpha, about one 255th, are discarded, so they leave
// neither colour nor depth. Fog changes the colour but not the alpha.
const char* const kBillboardFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vDistance;
flat in int vShape;
uniform vec3 uFogColor;   // linear
uniform vec2 uFogRange;
uniform float uFogOn;
out vec4 fragColor;
void main() {
    float r = length(vUv);
    float a = 1.0;
    vec3 c = vColor.rgb;
    if (vShape == 0) {
        a = 1.0 - smoothstep(0.15, 1.0, r);
    } else if (vShape == 1) {
        a = 1.0 - smoothstep(0.88, 1.0, r);
        // Lit from the upper left, like the sun on a toy.
        c *= 1.0 + 0.35 * dot(vUv, vec2(-0.5, 0.5)) - 0.15 * r * r;
    }
    a *= vColor.a;
    if (a < 0.004) discard;
    float fog = uFogOn * clamp((vDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    c = mix(c, uFogColor, fog);
    fragColor = vec4(pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2)), a);
}
)";

// Circles in screen pixels (the joystick): a filled disc or a ring.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aCorner;  // -0.5..0.5
uniform vec2 uCenter;   // pixels from the top-left
uniform float uRadius;  // pixels
uniform vec2 uScreen;   // pixels
out vec2 vLocal;
void main() {
    vLocal = aCorner * 2.0 * (uRadius + 2.0);
    vec2 p = uCenter + vLocal;
    gl_Position = vec4(p.x / uScreen.x * 2.0 - 1.0, 1.0 - p.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// The edge is a ramp one pixel wide, centred on the radius: alpha is 0.5 at d = uRadius and 0 half
// a pixel further out. kOverlayVertex makes the quad 2 pixels larger than the radius on each side
// so that this ramp is not cut off. For radius 50 and ring 4, d = 48 is full, d = 46 is half, and
// d = 45 is discarded as the hole. uColor is sRGB already, so it is written without conversion.
const char* const kOverlayFragment = R"(
in vec2 vLocal;
uniform float uRadius;
uniform float uRing;    // ring thickness in pixels; 0 fills the disc
uniform vec4 uColor;    // sRGB, alpha
out vec4 fragColor;
void main() {
    float d = length(vLocal);
    float outside = clamp(d - uRadius + 0.5, 0.0, 1.0);
    float a = 1.0 - outside;
    if (uRing > 0.0) a *= clamp(d - (uRadius - uRing) + 0.5, 0.0, 1.0);
    a *= uColor.a;
    if (a < 0.004) discard;
    fragColor = vec4(uColor.rgb, a);
}
)";

}  // namespace engine::shaders
