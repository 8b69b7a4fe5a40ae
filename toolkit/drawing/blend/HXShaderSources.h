#pragma once

// Fragment programs of the blend-mode sprites. Each reads the sprite's
// texture T (`u_texture`, unit 0), the mask M (`u_mask`, unit 1) at the same
// coordinates and the vertex colour V (`v_fragmentColor`), and writes V
// times its result. Textures hold colours premultiplied by alpha: the
// programs mix straight colours and premultiply what they write.
extern const char* const hxshader_sprite_hue_frag;
extern const char* const hxshader_sprite_saturation_frag;
extern const char* const hxshader_sprite_color_frag;
extern const char* const hxshader_sprite_luminosity_frag;
extern const char* const hxshader_sprite_overlay_frag;
extern const char* const hxshader_sprite_screen_frag;
extern const char* const hxshader_sprite_multiply_frag;
// Hue of the colour `c_mask`; saturation and lightness of T, each scaled by
// the mask colour's and by `s_scale` and `l_scale`. The mask is not sampled.
extern const char* const hxshader_sprite_color_hsl_frag;
