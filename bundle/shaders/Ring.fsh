// The ring's opacity from "rings.png", its colour from "rings_color_shadow.png", premultiplied.
precision mediump float;

uniform sampler2D Sampler;
uniform sampler2D SamplerColor;

varying mediump vec2 textureCoordinate;
varying lowp float brightness;

void main() {
    float alpha = texture2D(Sampler, textureCoordinate).a;
    vec3 colour = texture2D(SamplerColor, textureCoordinate).rgb * brightness;
    gl_FragColor = vec4(colour * alpha, alpha);
}
