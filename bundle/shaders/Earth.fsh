// Day side from the day map with clouds over it, night side from the city lights; a soft
// terminator between them.
precision mediump float;

uniform samplerCube Sampler;
uniform samplerCube SamplerNight;
uniform samplerCube SamplerCloud;

varying mediump vec3 direction;
varying lowp float daylight;
varying lowp float ambient;

void main() {
    vec3 day = textureCube(Sampler, direction).rgb;
    vec3 night = textureCube(SamplerNight, direction).rgb;
    float cloud = textureCube(SamplerCloud, direction).r;
    float lit = smoothstep(-0.1, 0.15, daylight);
    vec3 surface = mix(day, vec3(1.0), cloud) * (ambient + (1.0 - ambient) * max(daylight, 0.0));
    vec3 dark = night * (1.0 - cloud) * 0.9;
    gl_FragColor = vec4(mix(dark, surface, lit), 1.0);
}
