// Rays around a star: the texture as it is, brightest at the centre.
precision mediump float;

uniform sampler2D Sampler;

varying mediump vec2 textureCoordinate;

void main() {
    vec2 fromCentre = textureCoordinate - vec2(0.5);
    float falloff = clamp(1.0 - 2.0 * length(fromCentre), 0.0, 1.0);
    gl_FragColor = texture2D(Sampler, textureCoordinate) * falloff;
}
