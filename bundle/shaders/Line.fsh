precision mediump float;

varying lowp vec4 lineColor;
varying mediump float reach;
varying mediump float reachSquared;

// A segment that reaches far beyond the view (such as a line from the Sun to a system thousands
// of scales away, seen close to the Sun) crosses it as a ray from the centre; with thousands of
// them the view would be nothing but rays. Such segments fade out between 2 and 8 scales of
// reach; the segments of tracks and orbits are short and keep their colour within the view.
void main() {
    float far = reachSquared / max(reach, 1.0e-4);
    gl_FragColor = vec4(lineColor.rgb, lineColor.a * clamp((8.0 - far) / 6.0, 0.0, 1.0));
}
