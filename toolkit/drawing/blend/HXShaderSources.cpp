// The blend-mode programs' sources. The HSL conversions and the reading of
// T and M are shared text, put in front of each program's main().
#include "toolkit/drawing/blend/HXShaderSources.h"

// T and M as straight colours; a transparent pixel reads as black.
#define HX_GLSL_INPUTS \
    "varying vec4 v_fragmentColor;\n" \
    "varying vec2 v_texCoord;\n" \
    "uniform sampler2D u_texture;\n" \
    "uniform sampler2D u_mask;\n" \
    "vec3 hx_straight(vec4 c) { return c.a > 0.0 ? c.rgb / c.a : vec3(0.0); }\n"

#define HX_GLSL_HSL \
    "vec3 hx_rgbToHsl(vec3 c) {\n" \
    "    float mx = max(max(c.r, c.g), c.b);\n" \
    "    float mn = min(min(c.r, c.g), c.b);\n" \
    "    float d = mx - mn;\n" \
    "    float l = (mx + mn) / 2.0;\n" \
    "    float h = 0.0;\n" \
    "    float s = 0.0;\n" \
    "    if (d > 0.0) {\n" \
    "        s = l < 0.5 ? d / (mx + mn) : d / (2.0 - mx - mn);\n" \
    "        vec3 dd = ((vec3(mx) - c) / 6.0 + d / 2.0) / d;\n" \
    "        if (c.r == mx) h = dd.b - dd.g;\n" \
    "        else if (c.g == mx) h = 1.0 / 3.0 + dd.r - dd.b;\n" \
    "        else h = 2.0 / 3.0 + dd.g - dd.r;\n" \
    "        if (h < 0.0) h += 1.0;\n" \
    "        else if (h > 1.0) h -= 1.0;\n" \
    "    }\n" \
    "    return vec3(h, s, l);\n" \
    "}\n" \
    "float hx_hueToRgb(float f1, float f2, float x) {\n" \
    "    if (x < 0.0) x += 1.0;\n" \
    "    else if (x > 1.0) x -= 1.0;\n" \
    "    if (6.0 * x < 1.0) return f1 + (f2 - f1) * 6.0 * x;\n" \
    "    if (2.0 * x < 1.0) return f2;\n" \
    "    if (3.0 * x < 2.0) return f1 + (f2 - f1) * (2.0 / 3.0 - x) * 6.0;\n" \
    "    return f1;\n" \
    "}\n" \
    "vec3 hx_hslToRgb(vec3 hsl) {\n" \
    "    if (hsl.y == 0.0) return vec3(hsl.z);\n" \
    "    float f2 = hsl.z < 0.5 ? hsl.z * (1.0 + hsl.y) : (hsl.z + hsl.y) - hsl.y * hsl.z;\n" \
    "    float f1 = 2.0 * hsl.z - f2;\n" \
    "    return vec3(hx_hueToRgb(f1, f2, hsl.x + 1.0 / 3.0), hx_hueToRgb(f1, f2, hsl.x), hx_hueToRgb(f1, f2, hsl.x - 1.0 / 3.0));\n" \
    "}\n"

// The four HSL blends: `pick` makes the result's HSL from t (of T) and m
// (of M); a pixel where either is transparent stays the plain sprite.
#define HX_GLSL_HSL_BLEND(pick) \
    HX_GLSL_INPUTS HX_GLSL_HSL \
    "void main() {\n" \
    "    vec4 T = texture2D(u_texture, v_texCoord);\n" \
    "    vec4 M = texture2D(u_mask, v_texCoord);\n" \
    "    if (T.a == 0.0 || M.a == 0.0) {\n" \
    "        gl_FragColor = v_fragmentColor * T;\n" \
    "        return;\n" \
    "    }\n" \
    "    vec3 t = hx_rgbToHsl(hx_straight(T));\n" \
    "    vec3 m = hx_rgbToHsl(hx_straight(M));\n" \
    "    gl_FragColor = v_fragmentColor * vec4(hx_hslToRgb(" pick ") * T.a, T.a);\n" \
    "}\n"

// A blend per colour channel of base b (T) and blend s (M), in low precision.
#define HX_GLSL_CHANNEL_BLEND(result) \
    "#ifdef GL_ES\nprecision lowp float;\n#endif\n" HX_GLSL_INPUTS \
    "void main() {\n" \
    "    vec4 T = texture2D(u_texture, v_texCoord);\n" \
    "    vec3 b = hx_straight(T);\n" \
    "    vec3 s = hx_straight(texture2D(u_mask, v_texCoord));\n" \
    "    gl_FragColor = v_fragmentColor * vec4((" result ") * T.a, T.a);\n" \
    "}\n"

const char* const hxshader_sprite_hue_frag = HX_GLSL_HSL_BLEND("vec3(m.x, t.y, t.z)");
const char* const hxshader_sprite_saturation_frag = HX_GLSL_HSL_BLEND("vec3(t.x, m.y, t.z)");
const char* const hxshader_sprite_color_frag = HX_GLSL_HSL_BLEND("vec3(m.x, m.y, t.z)");
const char* const hxshader_sprite_luminosity_frag = HX_GLSL_HSL_BLEND("vec3(t.x, t.y, m.z)");

const char* const hxshader_sprite_overlay_frag = HX_GLSL_CHANNEL_BLEND(
    "mix(2.0 * b * s, 1.0 - 2.0 * (1.0 - b) * (1.0 - s), step(0.5, b))");
const char* const hxshader_sprite_screen_frag = HX_GLSL_CHANNEL_BLEND("1.0 - (1.0 - b) * (1.0 - s)");

// Premultiplied colours multiply as they are, alpha too.
const char* const hxshader_sprite_multiply_frag =
    "#ifdef GL_ES\nprecision lowp float;\n#endif\n" HX_GLSL_INPUTS
    "void main() {\n"
    "    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord) * texture2D(u_mask, v_texCoord);\n"
    "}\n";

const char* const hxshader_sprite_color_hsl_frag = HX_GLSL_INPUTS HX_GLSL_HSL
    "uniform float s_scale;\n"
    "uniform float l_scale;\n"
    "uniform vec3 c_mask;\n"
    "void main() {\n"
    "    vec4 T = texture2D(u_texture, v_texCoord);\n"
    "    vec3 t = hx_rgbToHsl(hx_straight(T));\n"
    "    vec3 k = hx_rgbToHsl(c_mask);\n"
    "    vec3 hsl = vec3(k.x, clamp(k.y * t.y * s_scale, 0.0, 1.0), clamp(t.z * k.z * l_scale, 0.0, 1.0));\n"
    "    gl_FragColor = v_fragmentColor * vec4(hx_hslToRgb(hsl) * T.a, T.a);\n"
    "}\n";
