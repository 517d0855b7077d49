/*
 * Holds the GLSL text of four vertex and fragment pairs: a depth-only pass from the sun, lit
 * models, ribbons, and a textured layer over the viewport. The shadow and lit passes read the
 * model matrix from the same locations, 3 to 6, so one instance layout serves both. The lit pass
 * projects each world position with uSun as the shadow pass does, then compares its depth with the
 * shadow map. Each #version must stay the very first text of its string, hence no line break after
 * the opening parenthesis.
 */
#include "frontend/gl/shaders.h"

namespace frontend::shaders {

// The four vec4 attributes are the matrix's columns, as GLSL fills a mat4 column by column, so the
// translation arrives in aModel3.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uSun;
void main() {
    gl_Position = uSun * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Writes no colour: the pass leaves only the depth that rasterising stores. The empty stage is
// still needed, since a GL ES program doesn't link without a fragment shader.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// vSun is handed on before its divide by w; Shadow() divides and maps -1..1 to 0..1, so a point on
// the sun's axis reads the middle of the map. It then moves the depth nearer by 0.0015 for a face
// turned straight at the sun, up to 0.0035 for one edge-on, to keep surfaces from shadowing
// themselves. The alpha of vColor chooses the paint: 0 multiplies by the tint, 1 leaves the vertex
// colour alone.
const char* const kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
layout(location = 8) in float aGlow;
uniform mat4 uViewProjection;
uniform mat4 uSun;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vSun;
out vec4 vColor;
out vec4 vTint;
out float vGlow;
out float vHeight;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Instances are turned and scaled along their own axes, and a scaled model's faces are upright or
    // flat, so the model matrix itself keeps their normals' directions.
    vNormal = normalize(mat3(model) * aNormal);
    vWorld = world.xyz;
    vSun = uSun * world;
    vColor = aColor;
    vTint = aTint;
    vGlow = aGlow;
    vHeight = aPosition.y;
    gl_Position = uViewProjection * world;
}
)";

// Sun and sky light, the sun's shadow softened over 3 x 3 taps of the shadow map (each a filtered
// comparison), contact darkening at the foot of every wall and model, and a vignette at the edges.
const char* const kLitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vNormal;
in vec3 vWorld;
in vec4 vSun;
in vec4 vColor;
in vec4 vTint;
in float vGlow;
in float vHeight;
uniform vec3 uSunDirection;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform vec4 uViewport;
out vec4 fragColor;

float Shadow(vec3 n) {
    vec3 p = vSun.xyz / vSun.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = 0.0015 + 0.002 * (1.0 - max(dot(n, -uSunDirection), 0.0));
    float lit = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            lit += texture(uShadowMap, vec3(p.xy + vec2(float(x), float(y)) * uShadowTexel * 1.5, p.z - bias));
    return lit / 9.0;
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 albedo = vColor.rgb * mix(vTint.rgb, vec3(1.0), vColor.a);
    float sun = max(dot(n, -uSunDirection), 0.0) * Shadow(n);
    vec3 sky = mix(vec3(0.30, 0.29, 0.28), vec3(0.50, 0.53, 0.60), n.y * 0.5 + 0.5);
    // Corners darken where an upright face meets the ground.
    float contact = mix(0.62, 1.0, smoothstep(0.0, 0.35, vWorld.y)) ;
    float occlusion = mix(1.0, contact, 1.0 - abs(n.y));
    vec3 lit = albedo * (sky * occlusion + vec3(1.0, 0.95, 0.85) * 0.62 * sun);
    lit = mix(lit, vTint.rgb * 1.15, clamp(vGlow, 0.0, 1.0) * 0.7);
    vec2 uv = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw - 0.5;
    float vignette = smoothstep(0.85, 0.35, length(uv * vec2(1.0, 0.8)));
    fragColor = vec4(lit * mix(0.7, 1.0, vignette), vTint.a);
}
)";

const char* const kRibbonVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 1) in vec3 aEdge; // x: -1 or 1 across the ribbon
uniform mat4 uViewProjection;
out vec4 vColor;
out float vAcross;
void main() {
    vColor = aColor;
    vAcross = aEdge.x;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Bright at the middle, fading at the edges: a glowing line on the floor.
const char* const kRibbonFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in float vAcross;
out vec4 fragColor;
void main() {
    float core = 1.0 - smoothstep(0.2, 1.0, abs(vAcross));
    vec3 color = mix(vColor.rgb, vec3(1.0), 0.15 * (1.0 - smoothstep(0.0, 0.4, abs(vAcross))));
    fragColor = vec4(color, vColor.a * core);
}
)";

// Expects corners from 0 to 1 and stretches them to clip space's -1 to 1. V is flipped so the
// texture's first row shows at the top: corner (0, 1), the top left, reads uv (0, 0).
const char* const kLayerVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
out vec2 vUv;
void main() {
    vUv = vec2(aCorner.x, 1.0 - aCorner.y);
    gl_Position = vec4(aCorner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The interface layer, painted with premultiplied alpha.
const char* const kLayerFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uLayer;
out vec4 fragColor;
void main() {
    fragColor = texture(uLayer, vUv);
}
)";

} // namespace frontend::shaders
