// Saturn's surface with the shadow the rings cast: the ray from the surface point towards the
// star meets the ring plane (z = 0) at some radius; the ring's opacity there darkens the point.
precision mediump float;

uniform sampler2D Sampler;
uniform sampler2D SamplerRings;

varying mediump vec2 textureCoordinate;
varying lowp float brightness;
varying highp vec3 modelPosition;
varying highp vec3 modelLight;

void main() {
    vec4 colour = texture2D(Sampler, textureCoordinate);
    float shade = 1.0;
    if (abs(modelLight.z) > 0.001) {
        float s = -modelPosition.z / modelLight.z;
        if (s > 0.0) {
            vec2 hit = modelPosition.xy + s * modelLight.xy;
            float u = (length(hit) - 1.27953) / (2.4108737 - 1.27953);
            if (u > 0.0 && u < 1.0) shade = 1.0 - 0.8 * texture2D(SamplerRings, vec2(u, 0.5)).a;
        }
    }
    gl_FragColor = vec4(colour.rgb * brightness * shade, 1.0);
}
