<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>commands</name>
    <message>
        <source>RGB转灰度</source>
        <translation>RGB to Grey</translation>
    </message>
    <message>
        <source>灰度 = 0.299·R + 0.587·G + 0.114·B（四舍五入）</source>
        <translation>grey = 0.299·R + 0.587·G + 0.114·B (rounded)</translation>
    </message>
    <message>
        <source>直方图均衡化</source>
        <translation>Histogram Equalization</translation>
    </message>
    <message>
        <source>先取灰度，再按灰度的累计分布重新分配灰度级：s = 255·(累计像素数 − 最小值)/(总数 − 最小值)</source>
        <translation>grey first, then the grey levels spread by their cumulative distribution: s = 255·(cumulative count − minimum)/(total − minimum)</translation>
    </message>
    <message>
        <source>线性变换</source>
        <translation>Linear Transform</translation>
    </message>
    <message>
        <source>s = k·r + b，限制在 0 到 255；k &gt; 1 增强对比度，k &lt; 1 减弱，k &lt; 0 反转（k = −1，b = 255 为负片），b 调整亮度</source>
        <translation>s = k·r + b, limited to 0 to 255; k &gt; 1 raises the contrast, k &lt; 1 lowers it, k &lt; 0 inverts (k = −1, b = 255 gives the negative), b shifts the brightness</translation>
    </message>
    <message>
        <source>对数变换</source>
        <translation>Log Transform</translation>
    </message>
    <message>
        <source>s = c·ln(1 + r)，限制在 0 到 255；拉伸暗部、压缩亮部，c 越大越亮；c ≤ 0 全黑</source>
        <translation>s = c·ln(1 + r), limited to 0 to 255; stretches the dark levels, compresses the bright ones, the larger c the brighter; c ≤ 0 all black</translation>
    </message>
    <message>
        <source>伽马变换</source>
        <translation>Gamma Transform</translation>
    </message>
    <message>
        <source>s = 255·(r/255)^γ；γ &lt; 1 变亮，γ &gt; 1 变暗；γ ≤ 0 全白</source>
        <translation>s = 255·(r/255)^γ; γ &lt; 1 brightens, γ &gt; 1 darkens; γ ≤ 0 all white</translation>
    </message>
    <message>
        <source>腐蚀</source>
        <translation>Erosion</translation>
    </message>
    <message>
        <source>每个像素取 (2n+1)×(2n+1) 方形邻域内的最小值；亮区收缩，n 越大收缩越多</source>
        <translation>each pixel takes the minimum of its (2n+1)×(2n+1) square neighbourhood; bright areas shrink, the more the larger n</translation>
    </message>
    <message>
        <source>膨胀</source>
        <translation>Dilation</translation>
    </message>
    <message>
        <source>每个像素取 (2n+1)×(2n+1) 方形邻域内的最大值；亮区扩张，n 越大扩张越多</source>
        <translation>each pixel takes the maximum of its (2n+1)×(2n+1) square neighbourhood; bright areas grow, the more the larger n</translation>
    </message>
    <message>
        <source>固定阈值</source>
        <translation>Fixed Threshold</translation>
    </message>
    <message>
        <source>灰度 &gt; t 为白（255），否则为黑（0）；t 越大白色越少；t &lt; 0 全白，t ≥ 255 全黑</source>
        <translation>grey &gt; t is white (255), else black (0); the larger t the less white; t &lt; 0 all white, t ≥ 255 all black</translation>
    </message>
    <message>
        <source>自适应阈值</source>
        <translation>Adaptive Threshold</translation>
    </message>
    <message>
        <source>块大小</source>
        <translation>block size</translation>
    </message>
    <message>
        <source>偏移</source>
        <translation>offset</translation>
    </message>
    <message>
        <source>灰度 &gt; 块大小×块大小 邻域的高斯加权均值 − 偏移 为白，否则为黑</source>
        <translation>grey &gt; the Gaussian-weighted mean of its block size × block size neighbourhood − offset is white, else black</translation>
    </message>
    <message>
        <source>区域生长</source>
        <translation>Region Growing</translation>
    </message>
    <message>
        <source>种子 x</source>
        <translation>seed x</translation>
    </message>
    <message>
        <source>种子 y</source>
        <translation>seed y</translation>
    </message>
    <message>
        <source>阈值</source>
        <translation>threshold</translation>
    </message>
    <message>
        <source>从种子像素出发，8 邻接地合并灰度与种子之差 ≤ 阈值 的像素，区域为白，其余为黑；阈值 &lt; 0 全黑，阈值 ≥ 255 全白</source>
        <translation>from the seed pixel, joins the 8-connected pixels whose grey differs from the seed&apos;s by ≤ threshold; the region is white, the rest black; threshold &lt; 0 all black, threshold ≥ 255 all white</translation>
    </message>
    <message>
        <source>Sobel算子</source>
        <translation>Sobel Operator</translation>
    </message>
    <message>
        <source>核大小</source>
        <translation>kernel size</translation>
    </message>
    <message>
        <source>灰度的横向与纵向 Sobel 导数取绝对值，各占一半：s = |∂x|/2 + |∂y|/2</source>
        <translation>the absolute horizontal and vertical Sobel derivatives of grey, half each: s = |∂x|/2 + |∂y|/2</translation>
    </message>
    <message>
        <source>Canny算子</source>
        <translation>Canny Operator</translation>
    </message>
    <message>
        <source>低阈值</source>
        <translation>low threshold</translation>
    </message>
    <message>
        <source>高阈值</source>
        <translation>high threshold</translation>
    </message>
    <message>
        <source>孔径</source>
        <translation>aperture</translation>
    </message>
    <message>
        <source>梯度 &gt; 高阈值 的像素是边缘，介于两阈值之间且与边缘相连的也是；其余为黑</source>
        <translation>pixels of gradient &gt; high threshold are edges, and so are those between the thresholds joined to an edge; the rest is black</translation>
    </message>
    <message>
        <source>均值滤波</source>
        <translation>Mean Filter</translation>
    </message>
    <message>
        <source>每个像素取 核大小×核大小 邻域的平均值（各通道分别计算）；核越大越模糊</source>
        <translation>each pixel takes the mean of its kernel size × kernel size neighbourhood (each channel on its own); the larger the kernel the blurrier</translation>
    </message>
    <message>
        <source>中值滤波</source>
        <translation>Median Filter</translation>
    </message>
    <message>
        <source>每个像素取 核大小×核大小 邻域的中值（各通道分别计算）；去除椒盐噪声，保留边缘</source>
        <translation>each pixel takes the median of its kernel size × kernel size neighbourhood (each channel on its own); removes salt-and-pepper noise, keeps edges</translation>
    </message>
    <message>
        <source>高斯滤波</source>
        <translation>Gaussian Filter</translation>
    </message>
    <message>
        <source>每个像素取 核大小×核大小 邻域以 σ 为标准差的高斯加权平均（各通道分别计算）</source>
        <translation>each pixel takes the Gaussian-weighted mean of its kernel size × kernel size neighbourhood with standard deviation σ (each channel on its own)</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>图像滤波</source>
        <translation>Filters</translation>
    </message>
    <message>
        <source>离中心越近的像素权重越大的加权平均。核大小为奇数，常用 3 到 15；σ 常用 0.5 到 5，σ = 0 时由核大小推算（σ = 0.3·((核大小 − 1)/2 − 1) + 0.8）。σ 越大越模糊，核太小时大 σ 被截断。观察：比均值滤波的模糊更自然，没有方块感；同样会模糊边缘。</source>
        <translation>A weighted mean in which pixels nearer the centre weigh more. The kernel size is odd, usually 3 to 15; σ is usually 0.5 to 5, and σ = 0 derives it from the kernel size (σ = 0.3·((kernel size − 1)/2 − 1) + 0.8). A larger σ blurs more; with too small a kernel a large σ is cut off. Look for: a more natural blur than the mean filter, without blockiness; edges are blurred just the same.</translation>
    </message>
    <message>
        <source>用邻域内所有像素的平均值代替中心像素，是最简单的低通滤波。核大小常用 3 到 15：1 不变，越大越模糊，远大于图片时接近整幅图的平均色。观察：高斯噪声减弱，但边缘同样被模糊；椒盐噪声只被摊开成灰斑，去不干净。</source>
        <translation>Replaces the centre pixel by the mean of all pixels of its neighbourhood: the simplest low-pass filter. The kernel size is usually 3 to 15: 1 changes nothing, larger blurs more, and far larger than the picture it approaches the whole picture&apos;s mean colour. Look for: Gaussian noise weakens but edges blur as well; salt-and-pepper noise is only spread into grey blots, not removed.</translation>
    </message>
    <message>
        <source>用邻域内像素的中值代替中心像素。核大小为奇数，常用 3 到 9：1 不变，越大去掉的斑点越大，细线和尖角也越容易被抹掉。观察：中值滤波去除椒盐噪声而保留边缘——孤立的黑白点在中值里不起作用，而均值滤波会把它们摊开。</source>
        <translation>Replaces the centre pixel by the median of its neighbourhood. The kernel size is odd, usually 3 to 9: 1 changes nothing, larger removes larger specks, and thin lines and sharp corners are wiped out more easily. Look for: the median filter removes salt-and-pepper noise while keeping edges — isolated black and white dots do not count in a median, whereas the mean filter spreads them.</translation>
    </message>
    <message>
        <source>锐化</source>
        <translation>Sharpen</translation>
    </message>
    <message>
        <source>强度</source>
        <translation>amount</translation>
    </message>
    <message>
        <source>s = (1 + 强度)·r − 强度·(r 的 σ 高斯模糊)，各通道分别计算，限制在 0 到 255</source>
        <translation>s = (1 + amount)·r − amount·(r blurred by a Gaussian of σ), each channel apart, clipped to 0–255</translation>
    </message>
    <message>
        <source>更多</source>
        <translation>More</translation>
    </message>
    <message>
        <source>反锐化掩模：原图减去它的高斯模糊得到细节，再把细节按强度加回原图。σ 常用 0.5 到 5，决定被加强的细节有多粗；强度常用 0.5 到 2：0 不变，越大边缘越清晰，过大时边缘两侧出现亮暗的光晕，噪声也被放大；强度为负时反而变模糊。观察：对比放大后的边缘，锐化不增加真正的细节，只增强已有的反差。</source>
        <translation>Unsharp masking: the picture minus its Gaussian blur gives the detail, which is added back by the amount. σ is usually 0.5 to 5 and sets how coarse the strengthened detail is; the amount is usually 0.5 to 2: 0 changes nothing, larger gives crisper edges, too large puts bright and dark halos on both sides of edges and amplifies the noise too; a negative amount blurs instead. Look for: compare zoomed-in edges — sharpening adds no real detail, it only strengthens the contrast already there.</translation>
    </message>
    <message>
        <source>闭运算</source>
        <translation>Closing</translation>
    </message>
    <message>
        <source>先膨胀、再腐蚀，方形邻域均为 (2n+1)×(2n+1)；填满比方形小的暗孔，保留较大的暗区</source>
        <translation>Dilation, then erosion, both over a (2n+1)×(2n+1) square; fills dark holes smaller than the square, keeps larger dark regions</translation>
    </message>
    <message>
        <source>闭运算 = 先膨胀再腐蚀，结构元素是边长 2n+1 的正方形。n 常用 1 到 5：n = 0 不变；n 越大，被填满的暗的细节越大。观察：比正方形小的暗孔、细缝被填满，断开的亮区连起来，而较大的暗区保持原来的形状和大小。</source>
        <translation>Closing = dilation followed by erosion, with a square structuring element of side 2n+1. n is usually 1 to 5: n = 0 changes nothing; the larger n, the larger the dark details filled. Look for: dark holes and thin gaps smaller than the square are filled and broken bright regions join, while larger dark regions keep their shape and size.</translation>
    </message>
    <message>
        <source>形态学处理</source>
        <translation>Morphology</translation>
    </message>
    <message>
        <source>在灰度图上，每个像素取以它为中心、边长 2n+1 的正方形内的最大值。n 常用 1 到 10：n = 0 不变，n 越大亮区扩张越多，n 超过图片尺寸时整幅图变成最亮的灰度。观察：暗的小孔和细缝被填满，亮的物体连成一片。</source>
        <translation>On the grey picture, each pixel takes the maximum of the square of side 2n+1 centred on it. n is usually 1 to 10: n = 0 changes nothing, a larger n grows bright regions more, and an n beyond the picture&apos;s size makes the whole picture its brightest grey. Look for: small dark holes and thin gaps are filled, bright objects merge.</translation>
    </message>
    <message>
        <source>在灰度图上，每个像素取以它为中心、边长 2n+1 的正方形内的最小值。n 常用 1 到 10：n = 0 不变，n 越大亮区收缩越多，n 超过图片尺寸时整幅图变成最暗的灰度。观察：细小的亮点和细线消失，暗的缝隙变宽。</source>
        <translation>On the grey picture, each pixel takes the minimum of the square of side 2n+1 centred on it. n is usually 1 to 10: n = 0 changes nothing, a larger n shrinks bright regions more, and an n beyond the picture&apos;s size makes the whole picture its darkest grey. Look for: small bright dots and thin lines vanish, dark gaps widen.</translation>
    </message>
    <message>
        <source>开运算</source>
        <translation>Opening</translation>
    </message>
    <message>
        <source>先腐蚀、再膨胀，方形邻域均为 (2n+1)×(2n+1)；去除比方形小的亮点，保留较大的亮区</source>
        <translation>Erosion, then dilation, both over a (2n+1)×(2n+1) square; removes bright spots smaller than the square, keeps larger bright regions</translation>
    </message>
    <message>
        <source>开运算 = 先腐蚀再膨胀，结构元素是边长 2n+1 的正方形。n 常用 1 到 5：n = 0 不变；n 越大，被去掉的亮的细节越大。观察：比正方形小的亮噪点和细线消失，而较大的亮区保持原来的形状和大小，这一点与单纯的腐蚀不同。</source>
        <translation>Opening = erosion followed by dilation, with a square structuring element of side 2n+1. n is usually 1 to 5: n = 0 changes nothing; the larger n, the larger the bright details removed. Look for: bright noise dots and thin lines smaller than the square vanish, while larger bright regions keep their shape and size — unlike plain erosion.</translation>
    </message>
    <message>
        <source>高斯噪声</source>
        <translation>Gaussian Noise</translation>
    </message>
    <message>
        <source>s = r + n，n 服从均值 0、标准差 σ 的正态分布（各通道独立），限制在 0 到 255；同一种子得到同样的噪声</source>
        <translation>s = r + n, n drawn from a normal distribution of mean 0 and standard deviation σ (each channel apart), clipped to 0–255; the same seed gives the same noise</translation>
    </message>
    <message>
        <source>为去噪练习制作输入：每个像素的每个通道加上一个正态分布的随机数。σ 常用 5 到 50：0 不变，越大越粗糙，很大时大部分像素被截断成 0 或 255。种子是任意非负整数，同一种子在程序和脚本中得到完全相同的噪声。观察：接着做高斯滤波和均值滤波——它们能减弱高斯噪声，中值滤波对它的效果不如对椒盐噪声。</source>
        <translation>Makes the input of a denoising exercise: each channel of each pixel gets a normally distributed random number added. σ is usually 5 to 50: 0 changes nothing, larger is rougher, and very large clips most pixels to 0 or 255. The seed is any non-negative whole number; the same seed gives exactly the same noise in the program and in the script. Look for: follow with the Gaussian and mean filters — they weaken Gaussian noise; the median filter does less against it than against salt-and-pepper noise.</translation>
    </message>
    <message>
        <source>椒盐噪声</source>
        <translation>Salt-and-Pepper Noise</translation>
    </message>
    <message>
        <source>比例</source>
        <translation>amount</translation>
    </message>
    <message>
        <source>约 比例/2 的像素变黑、比例/2 变白，其余不变；同一种子得到同样的噪声</source>
        <translation>About amount/2 of the pixels turn black and amount/2 white, the rest stay; the same seed gives the same noise</translation>
    </message>
    <message>
        <source>为去噪练习制作输入：随机选出一部分像素，一半变成纯黑（椒），一半变成纯白（盐）。比例常用 0.01 到 0.2：0 不变，1 时每个像素都是黑或白。种子是任意非负整数，同一种子在程序和脚本中得到完全相同的噪声，换一个种子得到另一组噪声。观察：接着做中值滤波和均值滤波比较——中值滤波去除椒盐噪声而保留边缘。</source>
        <translation>Makes the input of a denoising exercise: a random share of the pixels, half turned pure black (pepper) and half pure white (salt). The amount is usually 0.01 to 0.2: 0 changes nothing, 1 makes every pixel black or white. The seed is any non-negative whole number; the same seed gives exactly the same noise in the program and in the script, another seed other noise. Look for: compare the median and mean filters on it — the median filter removes salt-and-pepper noise while keeping edges.</translation>
    </message>
    <message>
        <source>种子</source>
        <translation>seed</translation>
    </message>
    <message>
        <source>灰度图像处理</source>
        <translation>Grey Processing</translation>
    </message>
    <message>
        <source>让灰度级尽量均匀地占满 0 到 255：像素多的灰度区间被拉开，像素少的被压缩。没有参数。观察：低对比度的图片变得清晰，直方图变得平坦；噪声和压缩的块也会被放大。</source>
        <translation>Spreads the grey levels as evenly as it can over 0 to 255: ranges with many pixels are stretched, those with few compressed. No values. Look for: a low-contrast picture becomes clear and the histogram flat; noise and compression blocks are amplified too.</translation>
    </message>
    <message>
        <source>灰度变换</source>
        <translation>Grey Transforms</translation>
    </message>
    <message>
        <source>非线性变换</source>
        <translation>Nonlinear Transforms</translation>
    </message>
    <message>
        <source>幂函数曲线，0 和 255 不变。γ 常用 0.3 到 3：γ = 1 不变，γ &lt; 1 提亮暗部，γ &gt; 1 压暗亮部；γ 很大时几乎全黑，γ ≤ 0 全白。观察：与对数变换相比，伽马变换可以用一个参数在变亮和变暗之间连续调节。</source>
        <translation>A power curve that keeps 0 and 255. γ is usually 0.3 to 3: γ = 1 changes nothing, γ &lt; 1 brightens the dark parts, γ &gt; 1 darkens the bright parts; a very large γ is almost all black, γ ≤ 0 all white. Look for: unlike the log transform, the gamma transform moves continuously between brighter and darker with one value.</translation>
    </message>
    <message>
        <source>把彩色图片变成灰度图：每个像素的灰度是三个通道的加权和，绿色权重最大，因为人眼对绿色最敏感。没有参数。观察：红色与绿色同样亮时，绿色显得更亮；颜色不同而灰度相同的区域在结果中无法区分。</source>
        <translation>Turns a colour picture into a grey one: each pixel&apos;s grey level is a weighted sum of its three channels, green weighing most because the eye is most sensitive to green. No values. Look for: of a red and a green equally bright, the green looks brighter; regions of different colours but equal grey cannot be told apart in the result.</translation>
    </message>
    <message>
        <source>每个灰度级 r 变成 k·r + b，超出 0 到 255 的截断。k 常用 0.5 到 3：k = 1 保持对比度，k 很大时几乎变成二值图，k = 0 得到亮度为 b 的纯色，k &lt; 0 反转明暗。b 常用 −100 到 100，正值变亮、负值变暗。观察：对比度增强后亮部与暗部的细节会因截断而丢失。</source>
        <translation>Each grey level r becomes k·r + b, clipped to 0–255. k is usually 0.5 to 3: k = 1 keeps the contrast, a very large k gives almost a binary picture, k = 0 a flat grey of brightness b, k &lt; 0 inverts light and dark. b is usually −100 to 100: positive brightens, negative darkens. Look for: with stronger contrast the details of the bright and dark parts are lost to clipping.</translation>
    </message>
    <message>
        <source>对数曲线在暗处陡、亮处平：暗部的灰度差被拉大，亮部被压缩。c 常用 20 到 60，c ≈ 46 时 255 恰好映射到 255；c 越大越亮，c ≤ 0 全黑。观察：暗处的细节（如阴影中的物体）变得可见，亮处变得平淡。</source>
        <translation>The log curve is steep in the dark and flat in the light: grey differences in the dark parts are stretched, the bright parts compressed. c is usually 20 to 60; at c ≈ 46, 255 maps just onto 255; a larger c is brighter, c ≤ 0 all black. Look for: details in the dark (objects in shadow) become visible, the bright parts go flat.</translation>
    </message>
    <message>
        <source>块</source>
        <translation>block</translation>
    </message>
    <message>
        <source>图像分割</source>
        <translation>Segmentation</translation>
    </message>
    <message>
        <source>阈值分割</source>
        <translation>Thresholds</translation>
    </message>
    <message>
        <source>每个像素与它周围的局部均值比较，而不是与一个全局的阈值比较。块大小常用 11 到 51 的奇数：小块突出细小的笔画和纹理，大块接近全局阈值；偏移常用 0 到 20，越大白色越多、噪点越少。观察：光照不均匀的文字照片也能分割清楚，平坦区域中会出现零星的噪点。</source>
        <translation>Each pixel is compared with the local mean around it rather than with one global threshold. The block size is usually an odd number from 11 to 51: small blocks bring out fine strokes and texture, large blocks approach a global threshold; the offset is usually 0 to 20, larger giving more white and fewer noise dots. Look for: even an unevenly lit photo of text segments cleanly; flat regions show scattered noise dots.</translation>
    </message>
    <message>
        <source>边界分割（边缘检测）</source>
        <translation>Boundaries (Edge Detection)</translation>
    </message>
    <message>
        <source>求 Sobel 梯度，沿梯度方向只保留局部最大值（边缘细到一个像素），再用两个阈值连接边缘。高阈值常用 100 到 300，低阈值常取高阈值的 1/3 到 1/2：阈值越低边缘越多、越碎，高阈值为 0 时几乎处处是边缘。孔径为 3、5 或 7，越大梯度越强、边缘越多。观察：得到连续的单像素宽边缘，而 Sobel 的边缘是粗的。</source>
        <translation>Takes the Sobel gradient, keeps only the local maxima along the gradient (edges one pixel thin), then links edges with two thresholds. The high threshold is usually 100 to 300, the low one 1/3 to 1/2 of the high: lower thresholds give more and more broken edges, and a high threshold of 0 makes almost everything an edge. The aperture is 3, 5 or 7; larger gives stronger gradients and more edges. Look for: continuous edges one pixel wide, where Sobel&apos;s are thick.</translation>
    </message>
    <message>
        <source>拉普拉斯算子</source>
        <translation>Laplacian Operator</translation>
    </message>
    <message>
        <source>灰度的拉普拉斯 ∂²/∂x² + ∂²/∂y² 取绝对值，限制在 0 到 255</source>
        <translation>The absolute Laplacian ∂²/∂x² + ∂²/∂y² of the grey levels, clipped to 0–255</translation>
    </message>
    <message>
        <source>二阶导数在边缘两侧符号相反、在边缘上过零，取绝对值后边缘显示为亮的双线。核大小为 1 到 31 的奇数，常用 1 或 3：1 是最小的 3×3 模板，越大越平滑、响应越强，很快饱和为 255。观察：它对噪声比 Sobel 敏感得多，通常先做高斯滤波；它不分方向，各个方向的边缘同样亮。</source>
        <translation>The second derivative has opposite signs on the two sides of an edge and crosses zero on it, so its absolute value shows edges as bright double lines. The kernel size is odd from 1 to 31, usually 1 or 3: 1 is the smallest 3×3 mask; larger is smoother and responds more strongly, soon saturating at 255. Look for: it is far more sensitive to noise than Sobel, so a Gaussian filter usually comes first; it has no direction, edges of every direction are equally bright.</translation>
    </message>
    <message>
        <source>大津阈值</source>
        <translation>Otsu&apos;s Threshold</translation>
    </message>
    <message>
        <source>取使前景与背景两类灰度的类间方差最大的 t：灰度 &gt; t 为白，否则为黑</source>
        <translation>t is chosen to maximize the between-class variance of foreground and background grey levels: grey &gt; t is white, otherwise black</translation>
    </message>
    <message>
        <source>大津法（Otsu）自动选择固定阈值：对每个可能的 t，把灰度直方图分成暗、亮两类，取两类均值相差最大（类间方差最大）的 t，说明栏和实验步骤会写出选中的 t。没有参数。观察：直方图有两个明显的峰时效果最好，t 落在两峰之间的谷里；只有一个峰或光照不均匀时分割不理想。</source>
        <translation>Otsu&apos;s method chooses the fixed threshold itself: for each possible t it splits the grey histogram into a dark and a bright class and takes the t whose classes&apos; means differ most (the largest between-class variance); the caption and the lab steps show the t chosen. No values. Look for: it works best when the histogram has two clear peaks, t falling in the valley between them; with one peak or uneven light the segmentation is poor.</translation>
    </message>
    <message>
        <source>从一个种子像素开始，不断吸收与区域相连、灰度与种子相近的像素。阈值常用 10 到 60：阈值小，区域只包含与种子几乎同样亮的像素；阈值大，区域会越过边界“漏”到背景中；阈值 &lt; 0 全黑，阈值 ≥ 255 全白。观察：在左侧图片上 Ctrl+单击可以选择种子，边界模糊处最容易泄漏。</source>
        <translation>Starting from a seed pixel, keeps taking in the pixels joined to the region whose grey is near the seed&apos;s. The threshold is usually 10 to 60: a small one keeps the region to pixels almost as bright as the seed; a large one lets it “leak” over the boundary into the background; threshold &lt; 0 all black, threshold ≥ 255 all white. Look for: Ctrl+click on the left picture chooses the seed; the region leaks most easily where the boundary is blurred.</translation>
    </message>
    <message>
        <source>用一阶导数找灰度变化大的地方：横向导数响应竖直的边缘，纵向导数响应水平的边缘。核大小为 1、3、5 或 7：核越大，导数越平滑、对噪声越不敏感，边缘也越粗，响应越强（更容易饱和为 255）。观察：边缘越陡越亮，平坦区域为黑，噪声也会产生细碎的亮点。</source>
        <translation>Finds where the grey level changes fast by the first derivative: the horizontal derivative responds to vertical edges, the vertical one to horizontal edges. The kernel size is 1, 3, 5 or 7: a larger kernel gives a smoother derivative, less sensitive to noise, thicker edges and a stronger response (saturating at 255 more easily). Look for: the steeper an edge the brighter, flat regions are black, and noise also gives fine bright specks.</translation>
    </message>
    <message>
        <source>把灰度图分成前景和背景两类：比 t 亮的像素为白，其余为黑。t 常用 50 到 200，可参考直方图两个峰之间的谷；t &lt; 0 全白，t ≥ 255 全黑。观察：光照不均匀时，一个全局的 t 无法同时分好亮处和暗处，这时试试自适应阈值或大津阈值。</source>
        <translation>Splits the grey picture into foreground and background: pixels brighter than t are white, the rest black. t is usually 50 to 200; the valley between the histogram&apos;s two peaks is a guide; t &lt; 0 all white, t ≥ 255 all black. Look for: under uneven light one global t cannot split the bright and the dark parts both well — then try the adaptive threshold or Otsu&apos;s threshold.</translation>
    </message>
</context>
<context>
    <name>dialog</name>
    <message>
        <source>打开图片</source>
        <translation>Open Picture</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Save Picture</translation>
    </message>
    <message>
        <source>显示灰度直方图</source>
        <translation>Grey Histogram</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>参数 = </source>
        <translation>Value = </translation>
    </message>
    <message>
        <source>灰度线性变换</source>
        <translation>Grey Linear Transform</translation>
    </message>
    <message>
        <source>灰度对数变换</source>
        <translation>Grey Log Transform</translation>
    </message>
    <message>
        <source>灰度伽马变换</source>
        <translation>Grey Gamma Transform</translation>
    </message>
    <message>
        <source>参数输入</source>
        <translation>Value Input</translation>
    </message>
</context>
<context>
    <name>help</name>
    <message>
        <source>无参数</source>
        <translation>No values</translation>
    </message>
    <message>
        <source>参数</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>默认值</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>常用范围</source>
        <translation>Usual range</translation>
    </message>
    <message>
        <source>可取值</source>
        <translation>Values taken</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>计算</source>
        <translation>What it computes</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>示例</source>
        <translation>Example</translation>
    </message>
    <message>
        <source>脚本中的 OpenCV 调用</source>
        <translation>OpenCV calls in the script</translation>
    </message>
</context>
<context>
    <name>menu</name>
    <message>
        <source>灰度图像处理</source>
        <translation>Grey Processing</translation>
    </message>
    <message>
        <source>RGB转灰度</source>
        <translation>RGB to Grey</translation>
    </message>
    <message>
        <source>直方图均衡化</source>
        <translation>Histogram Equalization</translation>
    </message>
    <message>
        <source>灰度变换</source>
        <translation>Grey Transforms</translation>
    </message>
    <message>
        <source>线性变换</source>
        <translation>Linear Transform</translation>
    </message>
    <message>
        <source>非线性变换</source>
        <translation>Nonlinear Transforms</translation>
    </message>
    <message>
        <source>对数变换</source>
        <translation>Log Transform</translation>
    </message>
    <message>
        <source>伽马变换</source>
        <translation>Gamma Transform</translation>
    </message>
    <message>
        <source>形态学处理</source>
        <translation>Morphology</translation>
    </message>
    <message>
        <source>腐蚀</source>
        <translation>Erosion</translation>
    </message>
    <message>
        <source>膨胀</source>
        <translation>Dilation</translation>
    </message>
    <message>
        <source>图像分割</source>
        <translation>Segmentation</translation>
    </message>
    <message>
        <source>阈值分割</source>
        <translation>Thresholds</translation>
    </message>
    <message>
        <source>固定阈值</source>
        <translation>Fixed Threshold</translation>
    </message>
    <message>
        <source>自适应阈值</source>
        <translation>Adaptive Threshold</translation>
    </message>
    <message>
        <source>区域生长</source>
        <translation>Region Growing</translation>
    </message>
    <message>
        <source>边界分割（边缘检测）</source>
        <translation>Boundaries (Edge Detection)</translation>
    </message>
    <message>
        <source>Sobel算子</source>
        <translation>Sobel Operator</translation>
    </message>
    <message>
        <source>Canny算子</source>
        <translation>Canny Operator</translation>
    </message>
    <message>
        <source>图像滤波</source>
        <translation>Filters</translation>
    </message>
    <message>
        <source>均值滤波</source>
        <translation>Mean Filter</translation>
    </message>
    <message>
        <source>中值滤波</source>
        <translation>Median Filter</translation>
    </message>
    <message>
        <source>高斯滤波</source>
        <translation>Gaussian Filter</translation>
    </message>
    <message>
        <source>边缘检测</source>
        <translation>Edge Detection</translation>
    </message>
    <message>
        <source>实验步骤</source>
        <translation>Lab Steps</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>复制为 Python 代码</source>
        <translation>Copy as Python Code</translation>
    </message>
    <message>
        <source>保存为 Python 脚本…</source>
        <translation>Save as Python Script…</translation>
    </message>
    <message>
        <source>保存步骤…</source>
        <translation>Save Steps…</translation>
    </message>
    <message>
        <source>打开步骤…</source>
        <translation>Open Steps…</translation>
    </message>
    <message>
        <source>从此处区域生长…</source>
        <translation>Grow Region from Here…</translation>
    </message>
    <message>
        <source>粘贴为原图</source>
        <translation>Paste as Source</translation>
    </message>
    <message>
        <source>复制原图</source>
        <translation>Copy Source</translation>
    </message>
    <message>
        <source>直方图对比</source>
        <translation>Histogram Comparison</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>Fit to Window</translation>
    </message>
    <message>
        <source>保持宽高比</source>
        <translation>Keep Aspect Ratio</translation>
    </message>
    <message>
        <source>实际像素 (1:1)</source>
        <translation>Actual Pixels (1:1)</translation>
    </message>
    <message>
        <source>将结果作为原图</source>
        <translation>Result as Source</translation>
    </message>
    <message>
        <source>复制结果</source>
        <translation>Copy Result</translation>
    </message>
    <message>
        <source>显示差异</source>
        <translation>Show Difference</translation>
    </message>
    <message>
        <source>叠加到原图</source>
        <translation>Overlay on Source</translation>
    </message>
    <message>
        <source>并排比较</source>
        <translation>Compare Side by Side</translation>
    </message>
    <message>
        <source>保存为 Jupyter 笔记本…</source>
        <translation>Save as Jupyter Notebook…</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>messages</name>
    <message>
        <source>“</source>
        <translation>“</translation>
    </message>
    <message>
        <source>”</source>
        <translation>”</translation>
    </message>
    <message>
        <source>步骤文件名为空。</source>
        <translation>The recipe&apos;s file name is empty.</translation>
    </message>
    <message>
        <source>“--apply”需要用“--output”给出输出文件夹。</source>
        <translation>“--apply” needs an output folder given with “--output”.</translation>
    </message>
    <message>
        <source>“--apply”没有给出要处理的文件。</source>
        <translation>“--apply” was given no files to process.</translation>
    </message>
    <message>
        <source>文件名为空。</source>
        <translation>The file name is empty.</translation>
    </message>
    <message>
        <source>。</source>
        <translation>.</translation>
    </message>
    <message>
        <source>命令行有误。</source>
        <translation>The command line is wrong.</translation>
    </message>
    <message>
        <source>警告: 对话框创建失败，应用程序将意外终止。
</source>
        <translation>Warning: the dialog could not be created; the application ends unexpectedly.
</translation>
    </message>
    <message>
        <source>警告: 如果您在对话框上使用 MFC 控件，则无法 #define _AFX_NO_MFC_CONTROLS_IN_DIALOGS。
</source>
        <translation>Warning: if you use MFC controls on the dialog, you cannot #define _AFX_NO_MFC_CONTROLS_IN_DIALOGS.
</translation>
    </message>
    <message>
        <source>：</source>
        <translation>: </translation>
    </message>
    <message>
        <source>它不是文件夹</source>
        <translation>it is no folder</translation>
    </message>
    <message>
        <source>文件已损坏，或内存不足，图像处理库无法解码它</source>
        <translation>the file is damaged, or memory is short: the image library cannot decode it</translation>
    </message>
    <message>
        <source>灰度级</source>
        <translation>grey level</translation>
    </message>
    <message>
        <source>像素数</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>累积</source>
        <translation>cumulative</translation>
    </message>
    <message>
        <source>999.9万</source>
        <translation>999.9 × 10⁴</translation>
    </message>
    <message>
        <source>映射曲线：输出 ← 输入</source>
        <translation>Transfer curve: output ← input</translation>
    </message>
    <message>
        <source>输入灰度级（源图像）</source>
        <translation>input grey level (source)</translation>
    </message>
    <message>
        <source>直方图对比</source>
        <translation>Histogram Comparison</translation>
    </message>
    <message>
        <source>对数坐标</source>
        <translation>Log Axis</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>复制图表</source>
        <translation>Copy Chart</translation>
    </message>
    <message>
        <source>复制表格</source>
        <translation>Copy Tables</translation>
    </message>
    <message>
        <source>与参考图比较…</source>
        <translation>Compare with Reference…</translation>
    </message>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
    <message>
        <source>（彩色，按“RGB转灰度”的公式取灰度）</source>
        <translation> (colour, grey by the formula of “RGB to Grey”)</translation>
    </message>
    <message>
        <source>（灰度）</source>
        <translation> (grey)</translation>
    </message>
    <message>
        <source>源图像（没有可统计的图像数据）</source>
        <translation>Source (no picture data to measure)</translation>
    </message>
    <message>
        <source>源图像</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>差异图像（没有可统计的图像数据）</source>
        <translation>Difference (no picture data to measure)</translation>
    </message>
    <message>
        <source>差异图像</source>
        <translation>Difference</translation>
    </message>
    <message>
        <source>白色像素：%1 个，占 %2</source>
        <translation>white pixels: %1, %2</translation>
    </message>
    <message>
        <source>结果图像（</source>
        <translation>Result (</translation>
    </message>
    <message>
        <source>）</source>
        <translation>)</translation>
    </message>
    <message>
        <source>结果来自上一张图片，未与本图比较</source>
        <translation>the result comes from the previous picture, not compared with this one</translation>
    </message>
    <message>
        <source>差异处处为 0，显示为全黑</source>
        <translation>the difference is 0 everywhere, shown all black</translation>
    </message>
    <message>
        <source>显示时最大差异 %1 拉伸为 255</source>
        <translation>shown with the largest difference %1 stretched to 255</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;</source>
        <translation>    </translation>
    </message>
    <message>
        <source>t = %1（&gt; t 为白）</source>
        <translation>t = %1 (&gt; t is white)</translation>
    </message>
    <message>
        <source>结果图像（还没有处理结果）</source>
        <translation>Result (no result yet)</translation>
    </message>
    <message>
        <source>结果图像</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>累积分布（虚线，右轴 0–100%）</source>
        <translation>cumulative share (dashed, right axis)</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>标准差</source>
        <translation>Std. dev.</translation>
    </message>
    <message>
        <source>中位数</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>最小值</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>最大值</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>众数</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>0 的占比</source>
        <translation>% at 0</translation>
    </message>
    <message>
        <source>255 的占比</source>
        <translation>% at 255</translation>
    </message>
    <message>
        <source>统计（按灰度计算）</source>
        <translation>Statistics (computed on grey)</translation>
    </message>
    <message>
        <source>：差异图像是拉伸前的 |结果 − 源图像|，</source>
        <translation>: the difference is |result − source| before stretching, </translation>
    </message>
    <message>
        <source>：右侧叠加到原图只为观察，统计的是二值结果本身</source>
        <translation>: the overlay on the right is for the eye; the figures are the binary result&apos;s own</translation>
    </message>
    <message>
        <source>与参考图比较（按灰度计算；SSIM：11 × 11 高斯窗，σ = 1.5）</source>
        <translation>Against the reference (on grey; SSIM: 11 × 11 Gaussian window, σ = 1.5)</translation>
    </message>
    <message>
        <source>白色像素；</source>
        <translation>white pixels; </translation>
    </message>
    <message>
        <source>二值结果的白色像素（灰度 255）</source>
        <translation>White pixels of the binary result (grey 255)</translation>
    </message>
    <message>
        <source>白色像素数</source>
        <translation>White pixels</translation>
    </message>
    <message>
        <source>白色占比</source>
        <translation>White share</translation>
    </message>
    <message>
        <source>∞</source>
        <translation>∞</translation>
    </message>
    <message>
        <source>参考图：</source>
        <translation>Reference: </translation>
    </message>
    <message>
        <source>（</source>
        <translation> (</translation>
    </message>
    <message>
        <source>，没有映射曲线</source>
        <translation>, no transfer curve</translation>
    </message>
    <message>
        <source>显示差异图像时不画映射曲线：差异图像是结果与源图像逐像素之差，不是源图像灰度级的映射。</source>
        <translation>No transfer curve while the difference shows: the difference is the result minus the source pixel by pixel, no mapping of the source&apos;s grey levels.</translation>
    </message>
    <message>
        <source>，直方图和统计是拉伸前的差异</source>
        <translation>, the histogram and figures are of the difference before stretching</translation>
    </message>
    <message>
        <source>还没有可以对应的两幅图像</source>
        <translation>no two pictures to match yet</translation>
    </message>
    <message>
        <source>两幅图像尺寸不同，无法逐像素对应</source>
        <translation>the two pictures differ in size and cannot be matched pixel by pixel</translation>
    </message>
    <message>
        <source>点运算：每个输入灰度级只对应一个输出灰度级</source>
        <translation>point operation: each input grey level has one output level</translation>
    </message>
    <message>
        <source>不是点运算：%1 个输入灰度级对应多个输出灰度级（红色竖线）</source>
        <translation>no point operation: %1 input grey levels have several output levels (red vertical lines)</translation>
    </message>
    <message>
        <source>亿</source>
        <translation> × 10⁸</translation>
    </message>
    <message>
        <source>万</source>
        <translation> × 10⁴</translation>
    </message>
    <message>
        <source>把图表作为图片、统计表作为文字和表格放到剪贴板</source>
        <translation>Put the chart as a picture and the tables as text and tables on the clipboard</translation>
    </message>
    <message>
        <source>只把图表作为图片放到剪贴板</source>
        <translation>Put only the chart, as a picture, on the clipboard</translation>
    </message>
    <message>
        <source>只把统计表放到剪贴板：制表符分隔的文字，粘贴到文字处理软件时是表格</source>
        <translation>Put only the tables on the clipboard: tab-separated text, pasted as tables into a word processor</translation>
    </message>
    <message>
        <source>选择一幅同样大小的参考图（例如加噪前的原图），比较源图像和结果图像与它的 MSE、PSNR、SSIM</source>
        <translation>Choose a reference picture of the same size (such as the original before noise) to compare the source and the result with it by MSE, PSNR and SSIM</translation>
    </message>
    <message>
        <source> 取 </source>
        <translation> takes </translation>
    </message>
    <message>
        <source> 到 </source>
        <translation> to </translation>
    </message>
    <message>
        <source> 的整数</source>
        <translation> whole numbers</translation>
    </message>
    <message>
        <source> ≥ </source>
        <translation> ≥ </translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source> ≤ </source>
        <translation> ≤ </translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>Esc 或关闭窗口：按默认值 </source>
        <translation>Esc or closing the window: the default </translation>
    </message>
    <message>
        <source> 执行</source>
        <translation> runs</translation>
    </message>
    <message>
        <source>（差异图像）</source>
        <translation> (difference)</translation>
    </message>
    <message>
        <source>没有可比较的源图像：打开的图片无法解码。</source>
        <translation>No source to compare with: the opened picture cannot be decoded.</translation>
    </message>
    <message>
        <source>与源图像尺寸不同，请重新选择参考图</source>
        <translation>differs in size from the source: choose another reference</translation>
    </message>
    <message>
        <source>一次只能打开一张图片，请只拖入一个图片文件。</source>
        <translation>Only one picture opens at a time: drop one picture file only.</translation>
    </message>
    <message>
        <source>只能打开本机上的图片文件，请从文件管理器中拖入一个图片文件。</source>
        <translation>Only picture files on this machine open: drop a picture file from a file manager.</translation>
    </message>
    <message>
        <source>打开的图片无法解码，没有可以统计直方图的图像数据。</source>
        <translation>The opened picture cannot be decoded: there is no picture data to count a histogram of.</translation>
    </message>
    <message>
        <source>选择参考图</source>
        <translation>Choose Reference Picture</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>保存图像</source>
        <translation>Save Picture</translation>
    </message>
    <message>
        <source>剪贴板中的图片</source>
        <translation>the clipboard&apos;s picture</translation>
    </message>
    <message>
        <source>剪贴板中没有图片。</source>
        <translation>The clipboard holds no picture.</translation>
    </message>
    <message>
        <source>请在左侧窗格显示的图片上选择区域生长的种子点。</source>
        <translation>Choose the seed of region growing on the picture the left pane shows.</translation>
    </message>
    <message>
        <source> × </source>
        <translation> × </translation>
    </message>
    <message>
        <source>Python 脚本 (*.py)|*.py||</source>
        <translation>Python script (*.py)|*.py||</translation>
    </message>
    <message>
        <source>步骤文件 (*.json)|*.json||</source>
        <translation>Recipe (*.json)|*.json||</translation>
    </message>
    <message>
        <source>打开步骤</source>
        <translation>Open Steps</translation>
    </message>
    <message>
        <source>保存为 Python 脚本</source>
        <translation>Save as Python Script</translation>
    </message>
    <message>
        <source>保存步骤</source>
        <translation>Save Steps</translation>
    </message>
    <message>
        <source>实验步骤</source>
        <translation>Lab Steps</translation>
    </message>
    <message>
        <source>▶ </source>
        <translation>▶ </translation>
    </message>
    <message>
        <source>步骤</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>用时</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>复制为 Python 代码</source>
        <translation>Copy as Python Code</translation>
    </message>
    <message>
        <source>保存为 Python 脚本…</source>
        <translation>Save as Python Script…</translation>
    </message>
    <message>
        <source>保存步骤…</source>
        <translation>Save Steps…</translation>
    </message>
    <message>
        <source>打开步骤…</source>
        <translation>Open Steps…</translation>
    </message>
    <message>
        <source>双击修改参数</source>
        <translation>Double-click to change the values</translation>
    </message>
    <message>
        <source>还没有可以保存的处理结果，请先从菜单中选择一个处理命令。</source>
        <translation>There is no result to save yet: choose a command from the menu first.</translation>
    </message>
    <message>
        <source>无法复制图片：内存不足，剪贴板保持原样。</source>
        <translation>Cannot copy the picture: memory is short; the clipboard stays as it was.</translation>
    </message>
    <message>
        <source>（菜单命令固定）</source>
        <translation> (fixed by the menu&apos;s command)</translation>
    </message>
    <message>
        <source>修改参数：</source>
        <translation>Change values: </translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source> · </source>
        <translation> · </translation>
    </message>
    <message>
        <source>打开的图片无法解码，没有可处理的图像数据。</source>
        <translation>The opened picture cannot be decoded: there is no picture data to process.</translation>
    </message>
    <message>
        <source>请先打开图片！</source>
        <translation>Please open a picture first!</translation>
    </message>
    <message>
        <source>剪贴板</source>
        <translation>clipboard</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>result</translation>
    </message>
    <message>
        <source>（文件不完整）</source>
        <translation> (file incomplete)</translation>
    </message>
    <message>
        <source>这不是一个普通文件</source>
        <translation>this is no ordinary file</translation>
    </message>
    <message>
        <source>（含透明区域，处理时不计透明度）</source>
        <translation> (has transparent areas; the commands ignore transparency)</translation>
    </message>
    <message>
        <source>还没有处理结果，请先从菜单中选择一个处理命令。</source>
        <translation>There is no result yet: choose a command from the menu first.</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>source</translation>
    </message>
    <message>
        <source>灰度</source>
        <translation>grey</translation>
    </message>
    <message>
        <source>差异</source>
        <translation>difference</translation>
    </message>
    <message>
        <source>上一张图片的结果</source>
        <translation>result of the previous picture</translation>
    </message>
    <message>
        <source>预览：</source>
        <translation>Preview: </translation>
    </message>
    <message>
        <source>右侧是上一张图片的结果，无法与现在打开的图片比较差异。请先对这张图片执行一个处理命令。</source>
        <translation>The right pane holds the previous picture&apos;s result, which cannot be compared with the picture now open. Run a command on this picture first.</translation>
    </message>
    <message>
        <source>差异：|</source>
        <translation>Difference: |</translation>
    </message>
    <message>
        <source> − 原图|，</source>
        <translation> − source|, </translation>
    </message>
    <message>
        <source>处处相同（全黑）</source>
        <translation>equal everywhere (all black)</translation>
    </message>
    <message>
        <source>最大差异 </source>
        <translation>largest difference </translation>
    </message>
    <message>
        <source> 显示为白色</source>
        <translation> shown white</translation>
    </message>
    <message>
        <source>命令 </source>
        <translation>command </translation>
    </message>
    <message>
        <source>内存不足。</source>
        <translation>Memory is short.</translation>
    </message>
    <message>
        <source>图像处理库拒绝了这幅图像。</source>
        <translation>The image library refused this picture.</translation>
    </message>
    <message>
        <source>图像处理库拒绝了这幅图像或所给的参数。</source>
        <translation>The image library refused this picture or the values given.</translation>
    </message>
    <message>
        <source>发生了未知的错误。</source>
        <translation>An unknown error happened.</translation>
    </message>
    <message>
        <source>这不是可以读取的普通文件，而是系统内核提供的虚拟文件</source>
        <translation>this is no ordinary file to read but a virtual file of the kernel</translation>
    </message>
    <message>
        <source>文件是空的</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>它不是受支持的 JPEG、PNG 或 BMP 图片</source>
        <translation>it is no supported JPEG, PNG or BMP picture</translation>
    </message>
    <message>
        <source>文件头已损坏，读不出图片的尺寸</source>
        <translation>its header is damaged: the picture&apos;s size cannot be read</translation>
    </message>
    <message>
        <source>正在执行步骤：第 </source>
        <translation>Running the steps: step </translation>
    </message>
    <message>
        <source> 步……
按 Esc 可以在这一步之后停下。</source>
        <translation>…
Esc stops after this step.</translation>
    </message>
    <message>
        <source>无法读取结果文件 result.png：还没有处理结果，或文件已损坏。</source>
        <translation>Cannot read the result file result.png: there is no result yet, or the file is damaged.</translation>
    </message>
    <message>
        <source>叠加到原图：</source>
        <translation>Overlay on source: </translation>
    </message>
    <message>
        <source>只有二值结果（固定阈值、自适应阈值、大津阈值、Canny 算子、区域生长）可以叠加到原图。</source>
        <translation>Only a binary result (fixed threshold, adaptive threshold, Otsu&apos;s threshold, Canny operator, region growing) can be overlaid on the source.</translation>
    </message>
    <message>
        <source>无法将结果作为原图：内存不足。</source>
        <translation>Cannot take the result as source: memory is short.</translation>
    </message>
    <message>
        <source>没有可以撤销的步骤。</source>
        <translation>There is no step to undo.</translation>
    </message>
    <message>
        <source>没有可以重做的步骤。</source>
        <translation>There is no step to redo.</translation>
    </message>
    <message>
        <source>没有这一步。</source>
        <translation>There is no such step.</translation>
    </message>
    <message>
        <source>只有处理命令的步骤可以修改参数。</source>
        <translation>Only a command&apos;s step has values to change.</translation>
    </message>
    <message>
        <source>结果作为原图</source>
        <translation>Result as Source</translation>
    </message>
    <message>
        <source>打开 </source>
        <translation>Open </translation>
    </message>
    <message>
        <source>没有可编码为 PNG 的图像数据。</source>
        <translation>There is no picture data to encode as PNG.</translation>
    </message>
    <message>
        <source>只能把 8 位灰度或彩色图像编码为 PNG。</source>
        <translation>Only 8-bit grey or colour pictures can be encoded as PNG.</translation>
    </message>
    <message>
        <source>PNG 数据压缩失败。</source>
        <translation>Compressing the PNG data failed.</translation>
    </message>
    <message>
        <source>图像过大，无法编码为 PNG。</source>
        <translation>The picture is too large to encode as PNG.</translation>
    </message>
    <message>
        <source>文件夹已被删除</source>
        <translation>the folder has been deleted</translation>
    </message>
    <message>
        <source>这个文件夹属于内核的进程文件系统（/proc），不能在其中创建文件</source>
        <translation>this folder belongs to the kernel&apos;s process file system (/proc): no file can be made in it</translation>
    </message>
    <message>
        <source>这个文件夹所在的文件系统不允许在其中创建文件</source>
        <translation>the file system of this folder allows no files to be made in it</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>Fit to Window</translation>
    </message>
    <message>
        <source>内存不足，无法显示放大的视图。</source>
        <translation>Memory is short: the zoomed view cannot be shown.</translation>
    </message>
    <message>
        <source>已有同名的文件夹</source>
        <translation>a folder of that name exists</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>没有可保存的图像</source>
        <translation>there is no picture to save</translation>
    </message>
    <message>
        <source>没有可写入此扩展名的编码器</source>
        <translation>there is no encoder for this extension</translation>
    </message>
    <message>
        <source>图像编码失败</source>
        <translation>encoding the picture failed</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>memory is short</translation>
    </message>
    <message>
        <source>…</source>
        <translation>…</translation>
    </message>
    <message>
        <source>对象</source>
        <translation>an object</translation>
    </message>
    <message>
        <source>数组</source>
        <translation>an array</translation>
    </message>
    <message>
        <source>字符串</source>
        <translation>a string</translation>
    </message>
    <message>
        <source>真假值</source>
        <translation>a true/false value</translation>
    </message>
    <message>
        <source>数</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>图片的尺寸应是不小于 0 的整数。</source>
        <translation>The picture&apos;s size must be whole numbers not below 0.</translation>
    </message>
    <message>
        <source>步骤文件应是一个 JSON 对象。</source>
        <translation>A recipe must be one JSON object.</translation>
    </message>
    <message>
        <source>这不是有效的 JSON 文本。</source>
        <translation>This is no valid JSON text.</translation>
    </message>
    <message>
        <source>磁盘空间不足</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>文件大小超出限制</source>
        <translation>the file size limit is exceeded</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>文件系统为只读</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>文件名过长</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>文件名含有文件系统不支持的字符</source>
        <translation>the file name has characters the file system does not take</translation>
    </message>
    <message>
        <source>文件名无效，或文件系统不支持这一操作</source>
        <translation>the file name is invalid, or the file system does not support this</translation>
    </message>
    <message>
        <source>路径中的符号链接过多</source>
        <translation>too many symbolic links in the path</translation>
    </message>
    <message>
        <source>已有同名的文件</source>
        <translation>a file of that name exists</translation>
    </message>
    <message>
        <source>已有同名且不为空的文件夹</source>
        <translation>a folder of that name exists and is not empty</translation>
    </message>
    <message>
        <source>文件正被占用</source>
        <translation>the file is busy</translation>
    </message>
    <message>
        <source>不能跨越文件系统移动文件</source>
        <translation>files cannot be moved across file systems</translation>
    </message>
    <message>
        <source>链接数目超出限制</source>
        <translation>too many links</translation>
    </message>
    <message>
        <source>同时打开的文件过多</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>读写磁盘时出错</source>
        <translation>an error reading or writing the disk</translation>
    </message>
    <message>
        <source>设备不存在</source>
        <translation>no such device</translation>
    </message>
    <message>
        <source>文件过大</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>资源暂时不可用，请稍后再试</source>
        <translation>the resource is busy for now; try again later</translation>
    </message>
    <message>
        <source>操作被中断</source>
        <translation>the operation was interrupted</translation>
    </message>
    <message>
        <source>操作超时</source>
        <translation>the operation timed out</translation>
    </message>
    <message>
        <source>网络文件系统上的文件已失效</source>
        <translation>the file on the network file system is stale</translation>
    </message>
    <message>
        <source>网络文件系统未连接</source>
        <translation>the network file system is not connected</translation>
    </message>
    <message>
        <source>网络文件系统所在的主机不可用</source>
        <translation>the host of the network file system is down</translation>
    </message>
    <message>
        <source>文件系统不支持这一操作</source>
        <translation>the file system does not support this</translation>
    </message>
    <message>
        <source>系统不支持这一操作</source>
        <translation>the system does not support this</translation>
    </message>
    <message>
        <source>文件句柄无效</source>
        <translation>the file handle is invalid</translation>
    </message>
    <message>
        <source>程序传递了无效的地址</source>
        <translation>the program passed an invalid address</translation>
    </message>
    <message>
        <source>没有读取权限</source>
        <translation>no permission to read</translation>
    </message>
    <message>
        <source>文件不存在</source>
        <translation>the file does not exist</translation>
    </message>
    <message>
        <source>路径中的文件夹不存在</source>
        <translation>a folder of the path does not exist</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>this is a folder</translation>
    </message>
    <message>
        <source>操作系统报告了错误（错误代码 </source>
        <translation>the operating system reported an error (code </translation>
    </message>
    <message>
        <source>正在取消……</source>
        <translation>Cancelling…</translation>
    </message>
    <message>
        <source>Ctrl+单击</source>
        <translation>Ctrl+Click</translation>
    </message>
    <message>
        <source>请输入一个有效的整数。</source>
        <translation>Please enter a valid whole number.</translation>
    </message>
    <message>
        <source>请输入一个有效的数字。</source>
        <translation>Please enter a valid number.</translation>
    </message>
    <message>
        <source>无法使用这个文件名：其中有系统无法按原样表示的字符，文件将无法按这个名字读写。请换一个只含普通字符的名字，或在文件管理器中先给文件改名。</source>
        <translation>This file name cannot be used: it has characters the system cannot represent as they are, so the file could not be read or written by this name. Choose a name of ordinary characters, or rename the file in a file manager first.</translation>
    </message>
    <message>
        <source>无法粘贴：提供剪贴板内容的程序在传送途中退出了，或剪贴板的内容已被替换。</source>
        <translation>Cannot paste: the program offering the clipboard&apos;s content quit during the transfer, or the clipboard&apos;s content was replaced.</translation>
    </message>
    <message>
        <source>无法粘贴：内存不足。</source>
        <translation>Cannot paste: memory is short.</translation>
    </message>
    <message>
        <source>无法读取剪贴板：与显示服务器的连接出错。</source>
        <translation>Cannot read the clipboard: the connection to the display server failed.</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>正在读取剪贴板中的内容……
按 Esc 可以取消。</source>
        <translation>Reading the clipboard&apos;s content…
Esc cancels.</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>第 %1 步</source>
        <translation>step %1 </translation>
    </message>
    <message>
        <source>应是%1，却是%2。</source>
        <translation>It must be %1, but is %2.</translation>
    </message>
    <message>
        <source>警告: 无法写入设置文件“%1”，下次启动时将不会记住“保持宽高比”。</source>
        <translation>Warning: cannot write the settings file “%1”; the next start will not remember “Keep Aspect Ratio”.</translation>
    </message>
    <message>
        <source>编辑框的内容变化</source>
        <translation>the edit&apos;s change</translation>
    </message>
    <message>
        <source>拖放</source>
        <translation>the drop</translation>
    </message>
    <message>
        <source>启动时的操作</source>
        <translation>the start-up action</translation>
    </message>
    <message>
        <source>编辑框的内容</source>
        <translation>the edit&apos;s content</translation>
    </message>
    <message>
        <source>用法：lumivex [选项] [文件]
      lumivex --apply 步骤文件 --output 文件夹 [--all-steps] [--jobs N]
              [--reference 参考图或文件夹] [--report 表格.csv] 文件...
在一张图片上尝试经典的图像处理操作。给出文件时，启动后打开这张图片（JPEG、PNG 或 BMP）。

选项：
  -h, --help        显示本帮助并退出
  -v, --version     显示版本信息并退出

批处理（不开窗口，无需显示器）：
  --apply 步骤文件  把步骤文件（“保存步骤…”写的 JSON）中的步骤用在每个文件上
  --output 文件夹   把每个文件的最终结果写成 文件夹/&lt;名称&gt;.png；文件夹不存在时创建
  --all-steps       另把每一步的结果写成 文件夹/&lt;名称&gt;.&lt;步号&gt;.&lt;命令&gt;.png
  --jobs N          同时处理至多 N 个文件（默认每个处理器核一个；大图片按内存逐个处理）
  --report 表格.csv 把每个文件每一步的均值、标准差、白色占比等写成 CSV 表格
  --reference 路径  报告中的 MSE、PSNR、SSIM 与这张参考图比较；给出文件夹时按文件名配对
输入文件从不被覆盖；每个输出文件要么完整，要么没有。Ctrl+C 在手头的文件完成后停止。
退出状态：0 全部完成；1 有文件被拒绝（逐个说明原因）；2 命令行或步骤文件有误；130 被 Ctrl+C 中断。
</source>
        <translation>Usage: lumivex [OPTION] [FILE]
       lumivex --apply RECIPE --output FOLDER [--all-steps] [--jobs N]
               [--reference PICTURE-OR-FOLDER] [--report TABLE.csv] FILE...
Try classic image-processing operations on one picture. Given a file, opens that picture (JPEG, PNG or BMP) once started.

Options:
  -h, --help        show this help and exit
  -v, --version     show the version and exit

Batch (no window, no display needed):
  --apply RECIPE    apply the steps of RECIPE (the JSON &quot;Save Steps…&quot; writes) to each file
  --output FOLDER   write each file&apos;s final result as FOLDER/&lt;name&gt;.png; the folder is made when missing
  --all-steps       also write each step&apos;s result as FOLDER/&lt;name&gt;.&lt;step&gt;.&lt;command&gt;.png
  --jobs N          process at most N files at once (by default one a core; large pictures one by one as memory allows)
  --report TABLE.csv  write each file&apos;s mean, standard deviation, white share… of every step as a CSV table
  --reference PATH  compare the report&apos;s MSE, PSNR, SSIM with this reference picture; a folder pairs them by file name
Input files are never overwritten; every output file is complete or absent. Ctrl+C stops once the files in hand are done.
Exit status: 0 all done; 1 some files refused (each with its reason); 2 a bad command line or recipe; 130 stopped by Ctrl+C.
</translation>
    </message>
    <message>
        <source>Jupyter 笔记本 (*.ipynb)|*.ipynb||</source>
        <translation>Jupyter notebook (*.ipynb)|*.ipynb||</translation>
    </message>
    <message>
        <source>保存为 Jupyter 笔记本</source>
        <translation>Save as Jupyter Notebook</translation>
    </message>
    <message>
        <source>单击：显示这一步；双击处理命令：修改它的参数；Ctrl+单击、Shift+单击：选择几步并排比较</source>
        <translation>Click: show this step; double-click a processing command: change its values; Ctrl+click, Shift+click: choose steps to compare side by side</translation>
    </message>
    <message>
        <source>并排比较</source>
        <translation>Compare Side by Side</translation>
    </message>
    <message>
        <source>保存为 Jupyter 笔记本…</source>
        <translation>Save as Jupyter Notebook…</translation>
    </message>
    <message>
        <source>复制表格	Ctrl+C</source>
        <translation>Copy Table	Ctrl+C</translation>
    </message>
    <message>
        <source>无法打开%1：%2。</source>
        <translation>Cannot open %1: %2.</translation>
    </message>
    <message>
        <source>无法读取%1：文件已损坏，或不是受支持的 JPEG、PNG、BMP 图像。</source>
        <translation>Cannot read %1: the file is damaged, or not a supported JPEG, PNG or BMP picture.</translation>
    </message>
    <message>
        <source>%1无法执行：%2</source>
        <translation>Cannot run %1: %2</translation>
    </message>
    <message>
        <source>无法显示%1：%2</source>
        <translation>Cannot show %1: %2</translation>
    </message>
    <message>
        <source>%1无法重新执行：%2</source>
        <translation>Cannot run %1 again: %2</translation>
    </message>
    <message>
        <source>报告文件名为空。</source>
        <translation>The report file name is empty.</translation>
    </message>
    <message>
        <source>参考图名为空。</source>
        <translation>The reference picture name is empty.</translation>
    </message>
    <message>
        <source>“--reference”只能与“--report”一起使用。</source>
        <translation>“--reference” can be given only with “--report”.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>lumivex：%1 个文件没有可比较的参考图（缺少、无法读取或尺寸不同），报告中它们的 MSE、PSNR、SSIM 留空：%2。</source>
        <translation>lumivex: %1 files have no reference to compare with (missing, unreadable or of another size); their MSE, PSNR and SSIM are left empty in the report: %2.</translation>
    </message>
    <message>
        <source>lumivex：无法写入报告 %1：%2。</source>
        <translation>lumivex: cannot write the report %1: %2.</translation>
    </message>
    <message>
        <source>图像已因内存预算释放：在“实验步骤”中单击这一步即重新计算</source>
        <translation>The picture was let go to keep within the memory budget: click this step in “Lab Steps” to compute it again</translation>
    </message>
    <message>
        <source>请在“实验步骤”中选择 2 到 6 步（Ctrl+单击或 Shift+单击），再点“并排比较”。</source>
        <translation>Please choose 2 to 6 steps in “Lab Steps” (Ctrl+click or Shift+click), then click “Compare Side by Side”.</translation>
    </message>
    <message>
        <source>原图：</source>
        <translation>Source: </translation>
    </message>
    <message>
        <source>第 %1 步 </source>
        <translation>Step %1 </translation>
    </message>
    <message>
        <source>（没有图像）</source>
        <translation> (no picture)</translation>
    </message>
    <message>
        <source>与参考图尺寸不同</source>
        <translation>Not the size of the reference</translation>
    </message>
    <message>
        <source>无法与参考图比较（内存不足）</source>
        <translation>Cannot compare with the reference (memory is short)</translation>
    </message>
    <message>
        <source>上次结束前，对图片“%1”（%2 × %3）做了 %4 步。恢复：重新打开这幅图片，依次执行这些步骤；不恢复：不再保留它们。</source>
        <translation>Before the last end, %4 steps were done on the picture “%1” (%2 × %3). Restore: open this picture again and run these steps in turn; Don’t Restore: keep them no longer.</translation>
    </message>
    <message>
        <source>上次结束前，对图片“%1”（%2 × %3）做了 %4 步。恢复：重新打开这幅图片，依次执行这些步骤，再与参考图“%5”比较；不恢复：不再保留它们。</source>
        <translation>Before the last end, %4 steps were done on the picture “%1” (%2 × %3). Restore: open this picture again, run these steps in turn, and compare with the reference “%5”; Don’t Restore: keep them no longer.</translation>
    </message>
    <message>
        <source>恢复步骤</source>
        <translation>Restoring Steps</translation>
    </message>
    <message>
        <source>显示%1（选择参考图后显示）</source>
        <translation>Show %1 (shown once a reference is chosen)</translation>
    </message>
    <message>
        <source>显示%1</source>
        <translation>Show %1</translation>
    </message>
    <message>
        <source>实验步骤（按灰度计算；SSIM：11 × 11 高斯窗，σ = 1.5；参考图：%1）</source>
        <translation>Lab steps (on grey levels; SSIM: 11 × 11 Gaussian window, σ = 1.5; reference: %1)</translation>
    </message>
    <message>
        <source>实验步骤（按灰度计算）</source>
        <translation>Lab steps (on grey levels)</translation>
    </message>
    <message>
        <source>恢复实验步骤</source>
        <translation>Restore Lab Steps</translation>
    </message>
    <message>
        <source>恢复上次的实验步骤？</source>
        <translation>Restore the lab steps of last time?</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>不恢复</source>
        <translation>Don’t Restore</translation>
    </message>
    <message>
        <source>保持宽高比</source>
        <translation>Keep Aspect Ratio</translation>
    </message>
    <message>
        <source>实际像素 (1:1)</source>
        <translation>Actual Pixels (1:1)</translation>
    </message>
    <message>
        <source>均值</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>上次的实验步骤没有恢复：图片“%1”已不存在（%2）。</source>
        <translation>The lab steps of last time were not restored: the picture “%1” no longer exists (%2).</translation>
    </message>
    <message>
        <source>上次的实验步骤没有恢复：图片“%1”在那之后被改动过（%2）。</source>
        <translation>The lab steps of last time were not restored: the picture “%1” has been changed since (%2).</translation>
    </message>
    <message>
        <source>lumivex：无法保存实验步骤到 %1：%2</source>
        <translation>lumivex: cannot keep the lab steps in %1: %2</translation>
    </message>
    <message>
        <source>请先在实验步骤中选中一个处理步骤。</source>
        <translation>Choose a processing step in the notebook first.</translation>
    </message>
    <message>
        <source>说明：</source>
        <translation>Help: </translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>“%1”是用户 %2 在多人共用的文件夹中建立的符号链接，为安全起见不沿它写入</source>
        <translation>“%1” is a symbolic link made by user %2 in a shared folder; for safety nothing is written through it</translation>
    </message>
    <message>
        <source>无法在目标文件夹中创建文件 %1：%2</source>
        <translation>cannot make a file in the target folder %1: %2</translation>
    </message>
    <message>
        <source>无法写入文件 %1：%2</source>
        <translation>cannot write the file %1: %2</translation>
    </message>
    <message>
        <source>无法设置文件的权限 %1：%2</source>
        <translation>cannot set the file&apos;s permissions %1: %2</translation>
    </message>
    <message>
        <source>无法替换文件 %1：%2</source>
        <translation>cannot replace the file %1: %2</translation>
    </message>
    <message>
        <source>文件已写入，但无法确认它已存入磁盘（%1）</source>
        <translation>the file was written, but it cannot be confirmed to be on disk (%1)</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>步骤文件第 %1 行：%2</source>
        <translation>Recipe line %1: %2</translation>
    </message>
    <message>
        <source>步骤文件第 %1 行，字段“%2”：%3</source>
        <translation>Recipe line %1, field “%2”: %3</translation>
    </message>
    <message>
        <source>未知字段“%1”。</source>
        <translation>Unknown field “%1”.</translation>
    </message>
    <message>
        <source>缺少字段“%1”。</source>
        <translation>Missing field “%1”.</translation>
    </message>
    <message>
        <source>不支持的版本 %1：本程序读取版本 %2 的步骤文件。</source>
        <translation>Unsupported version %1: this program reads recipes of version %2.</translation>
    </message>
    <message>
        <source>“%1”没有参数“%2”。</source>
        <translation>“%1” has no value “%2”.</translation>
    </message>
    <message>
        <source>“%1”没有参数。</source>
        <translation>“%1” takes no values.</translation>
    </message>
    <message>
        <source>“%1”之前还没有处理结果。</source>
        <translation>“%1” has no result before it yet.</translation>
    </message>
    <message>
        <source>未知命令“%1”。</source>
        <translation>Unknown command “%1”.</translation>
    </message>
    <message>
        <source>步骤多于 %1 步的上限。</source>
        <translation>More steps than the limit of %1.</translation>
    </message>
    <message>
        <source>嵌套超过 %1 层的上限。</source>
        <translation>Nested deeper than the limit of %1 levels.</translation>
    </message>
    <message>
        <source>文件大于 %1 MB 的上限</source>
        <translation>the file is larger than the limit of %1 MB</translation>
    </message>
    <message>
        <source>图片的尺寸为 %1 × %2，超过了 %3 百万像素的上限</source>
        <translation>the picture&apos;s size is %1 × %2, beyond the limit of %3 megapixels</translation>
    </message>
    <message>
        <source>这幅 JPEG 图片的扫描次数超过了 %1 次的上限（普通的渐进式图片约有 10 次）</source>
        <translation>this JPEG has more scans than the limit of %1 (ordinary progressive pictures have about 10)</translation>
    </message>
    <message>
        <source>这幅 JPEG 图片的标记段超过了 %1 个的上限（普通照片不到 100 个）</source>
        <translation>this JPEG has more marker segments than the limit of %1 (ordinary photos have fewer than 100)</translation>
    </message>
    <message>
        <source>%1需要 %2 个参数，给出了 %3 个。</source>
        <translation>%1 takes %2 values, %3 were given.</translation>
    </message>
    <message>
        <source>%1 必须是 %2 到 %3 之间的数。</source>
        <translation>%1 must be a number from %2 to %3.</translation>
    </message>
    <message>
        <source>%1 必须是 %2 到 %3 之间的整数。</source>
        <translation>%1 must be a whole number from %2 to %3.</translation>
    </message>
    <message>
        <source>%1 必须是 %2 到 %3 之间的奇数。</source>
        <translation>%1 must be an odd number from %2 to %3.</translation>
    </message>
    <message>
        <source>%1 必须是有限的数。</source>
        <translation>%1 must be a finite number.</translation>
    </message>
    <message>
        <source>%1 必须是大于 %2、不超过 %3 的数。</source>
        <translation>%1 must be a number above %2 and at most %3.</translation>
    </message>
    <message>
        <source>参数 %1 必须是 %2 到 %3 之间的整数。</source>
        <translation>The value %1 must be a whole number from %2 to %3.</translation>
    </message>
    <message>
        <source>%1必须是 %2 到 %3 之间的数。</source>
        <translation>The %1 must be a number from %2 to %3.</translation>
    </message>
    <message>
        <source>第 %1 步“%2”之前还没有处理结果。</source>
        <translation>Before step %1 “%2” there is no result yet.</translation>
    </message>
    <message>
        <source>第 %1 步没有命令。</source>
        <translation>Step %1 has no command.</translation>
    </message>
    <message>
        <source>第 %1 步（%2）：%3</source>
        <translation>Step %1 (%2): %3</translation>
    </message>
    <message>
        <source>lumivex：已中断：完成 %1 个文件，拒绝 %2 个，余下 %3 个未处理。</source>
        <translation>lumivex: stopped: %1 files done, refused %2, left %3 unprocessed.</translation>
    </message>
    <message>
        <source>共 %1 个文件：完成 %2 个，拒绝 %3 个，用时 %4。</source>
        <translation>In all %1 files: done %2, refused %3, in %4.</translation>
    </message>
    <message>
        <source>lumivex：%1</source>
        <translation>lumivex: %1</translation>
    </message>
    <message>
        <source>无法读取步骤文件 %1：%2。</source>
        <translation>Cannot read the recipe %1: %2.</translation>
    </message>
    <message>
        <source>无法读取步骤文件 %1。</source>
        <translation>Cannot read the recipe %1.</translation>
    </message>
    <message>
        <source>步骤文件 %1 大于 %2 MB，不是步骤文件。</source>
        <translation>The recipe %1 is larger than %2 MB: no recipe.</translation>
    </message>
    <message>
        <source>无法使用输出文件夹 %1：%2。</source>
        <translation>Cannot use the output folder %1: %2.</translation>
    </message>
    <message>
        <source>lumivex：无法处理 %1：%2。</source>
        <translation>lumivex: cannot process %1: %2.</translation>
    </message>
    <message>
        <source>第 %1 步失败：%2</source>
        <translation>step %1 failed: %2</translation>
    </message>
    <message>
        <source>解码后的图片超过了 %1 百万像素的上限</source>
        <translation>the decoded picture exceeds the limit of %1 megapixels</translation>
    </message>
    <message>
        <source>它的输出 %1 与 %2 的输出同名</source>
        <translation>its output %1 has the name of %2&apos;s output</translation>
    </message>
    <message>
        <source>它的输出 %1 是一个输入文件，不能覆盖</source>
        <translation>its output %1 is an input file and cannot be overwritten</translation>
    </message>
    <message>
        <source>选项“--%1”只能给出一次。</source>
        <translation>The option “--%1” can be given only once.</translation>
    </message>
    <message>
        <source>选项“--%1”只能与“--apply”一起使用。</source>
        <translation>The option “--%1” goes only with “--apply”.</translation>
    </message>
    <message>
        <source>选项“%1”后面缺少值。</source>
        <translation>The option “%1” lacks its value.</translation>
    </message>
    <message>
        <source>未知选项“%1”。</source>
        <translation>Unknown option “%1”.</translation>
    </message>
    <message>
        <source>“--jobs”应是 1 到 %1 之间的整数。</source>
        <translation>“--jobs” must be a whole number from 1 to %1.</translation>
    </message>
    <message>
        <source>只能打开一个文件，却给出了 %1 个。</source>
        <translation>Only one file can be opened, but %1 were given.</translation>
    </message>
    <message>
        <source>无法粘贴：提供剪贴板内容的程序在 %1 秒内没有响应。</source>
        <translation>Cannot paste: the program offering the clipboard&apos;s content did not answer within %1 seconds.</translation>
    </message>
    <message>
        <source>%1的尺寸过大，超过了 %2 百万像素的上限，无法打开。</source>
        <translation>Cannot open %1: it is beyond the limit of %2 megapixels.</translation>
    </message>
    <message>
        <source>%1可以显示，但图像处理库无法解码它，处理命令将无法使用。</source>
        <translation>Shown, but the image library cannot decode %1: the commands will not work on it.</translation>
    </message>
    <message>
        <source>%1无法显示，但可以被处理。</source>
        <translation>Cannot show %1, but it can be processed.</translation>
    </message>
    <message>
        <source>无法显示差异：%1</source>
        <translation>Cannot show the difference: %1</translation>
    </message>
    <message>
        <source>无法显示直方图：%1</source>
        <translation>Cannot show the histogram: %1</translation>
    </message>
    <message>
        <source>无法统计直方图：%1</source>
        <translation>Cannot count the histogram: %1</translation>
    </message>
    <message>
        <source>无法叠加到原图：%1</source>
        <translation>Cannot overlay on the source: %1</translation>
    </message>
    <message>
        <source>%1取的是差异图，步骤文件和 Python 脚本无法重现它。</source>
        <translation>%1 took the difference view: recipes and Python scripts cannot repeat it.</translation>
    </message>
    <message>
        <source>%1取的是叠加图，步骤文件和 Python 脚本无法重现它。</source>
        <translation>%1 took the overlay view: recipes and Python scripts cannot repeat it.</translation>
    </message>
    <message>
        <source>这些步骤无法写成步骤文件：%1</source>
        <translation>These steps cannot be written as a recipe: %1</translation>
    </message>
    <message>
        <source>无法读取步骤文件“%1”：%2。</source>
        <translation>Cannot read the recipe “%1”: %2.</translation>
    </message>
    <message>
        <source>无法读取步骤文件“%1”。</source>
        <translation>Cannot read the recipe “%1”.</translation>
    </message>
    <message>
        <source>无法打开步骤文件“%1”：%2</source>
        <translation>Cannot open the recipe “%1”: %2</translation>
    </message>
    <message>
        <source>参考图“%1”的尺寸（%2）与源图像（%3）不同，无法比较。请选择同样大小的图片。</source>
        <translation>The size of the reference “%1” (%2) differs from the source picture&apos;s (%3): they cannot be compared. Please choose a picture of the same size.</translation>
    </message>
    <message>
        <source>无法打开参考图“%1”：%2。</source>
        <translation>Cannot open the reference “%1”: %2.</translation>
    </message>
    <message>
        <source>参考图“%1”的尺寸过大，无法打开。</source>
        <translation>The reference “%1” is too large to open.</translation>
    </message>
    <message>
        <source>无法读取参考图“%1”：文件已损坏，或不是受支持的 JPEG、PNG、BMP 图像。</source>
        <translation>Cannot read the reference “%1”: the file is damaged, or not a supported JPEG, PNG or BMP picture.</translation>
    </message>
    <message>
        <source>无法读取参考图“%1”：%2</source>
        <translation>Cannot read the reference “%1”: %2</translation>
    </message>
    <message>
        <source>无法读取结果文件 result.png：%1。</source>
        <translation>Cannot read the result file result.png: %1.</translation>
    </message>
    <message>
        <source>无法建立文件夹 %1</source>
        <translation>Cannot make the folder %1</translation>
    </message>
    <message>
        <source>“%1”处理失败：%2</source>
        <translation>“%1” failed: %2</translation>
    </message>
    <message>
        <source>保存“%1”失败：%2</source>
        <translation>Saving “%1” failed: %2</translation>
    </message>
    <message>
        <source>步骤已执行，但步骤文件中的参考图未能使用：%1</source>
        <translation>The steps ran, but the recipe’s reference picture could not be used: %1</translation>
    </message>
    <message>
        <source>无法打开%1：它大于 %2 MB 的上限。</source>
        <translation>Cannot open %1: it is larger than the limit of %2 MB.</translation>
    </message>
    <message>
        <source>无法保存“%1”：文件名没有扩展名。请使用 .jpg、.bmp 或 .png 等扩展名。</source>
        <translation>Cannot save “%1”: the file name has no extension. Use an extension such as .jpg, .bmp or .png.</translation>
    </message>
    <message>
        <source>无法保存“%1”：没有可写入“%2”格式的编码器。请使用 .jpg、.bmp 或 .png 等扩展名。</source>
        <translation>Cannot save “%1”: there is no encoder for the format “%2”. Use an extension such as .jpg, .bmp or .png.</translation>
    </message>
    <message>
        <source>结果：%1</source>
        <translation>result: %1</translation>
    </message>
    <message>
        <source>预览：%1（无法预览：%2）</source>
        <translation>Preview: %1 (no preview: %2)</translation>
    </message>
    <message>
        <source>“%1”是一个文件夹，请拖入一个图片文件。</source>
        <translation>“%1” is a folder: drop a picture file.</translation>
    </message>
    <message>
        <source>区域生长的种子点 (%1, %2) 位于这幅 %3 × %4 的图片之外，因此结果全黑。</source>
        <translation>The seed of region growing (%1, %2) lies outside this %3 × %4 picture, so the result is all black.</translation>
    </message>
    <message>
        <source>%1 执行失败：%2</source>
        <translation>%1 failed: %2</translation>
    </message>
    <message>
        <source>操作失败：%1</source>
        <translation>The operation failed: %1</translation>
    </message>
    <message>
        <source>警告: 无法写入设置文件“%1”，下次启动时将不会记住上次使用的文件夹。</source>
        <translation>Warning: cannot write the settings file “%1”; the next start will not remember the folders last used.</translation>
    </message>
    <message>
        <source>警告: 无法写入设置文件“%1”，下次启动时窗口将不会回到原来的位置。</source>
        <translation>Warning: cannot write the settings file “%1”; the next start will not put the window back where it was.</translation>
    </message>
    <message>
        <source>图片“%1”</source>
        <translation>the picture “%1”</translation>
    </message>
    <message>
        <source>步骤文件“%1”大于 %2 MB，不是步骤文件。</source>
        <translation>The recipe “%1” is larger than %2 MB: no recipe.</translation>
    </message>
</context>
</TS>
